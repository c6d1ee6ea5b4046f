#pragma once
// engine::CurlWebRequests: web requests on libcurl, run by one worker thread.
//  - The worker owns every transfer; the main thread only hands requests over and takes
//    answers back, both under one mutex. Answers reach callbacks in ProcessInput.
//  - https only; plain http to 127.0.0.1 / localhost / ::1 when allowLoopbackHttp (local
//    test servers). Redirects are followed over https only. A refused address answers as a
//    failure in a later frame, with one error line.
//  - The loopback never goes through a proxy.
//  - Destruction wakes the worker, abandons running transfers and joins it; it does not
//    wait for timeouts.
#include <cstddef>
#include <memory>

#include "engine/platform/web_requests.h"

namespace engine {

struct CurlWebRequestsSettings {
  bool allowLoopbackHttp = false;
  size_t maxResponseBytes = 8u << 20;  // larger answers fail
  double maxTimeoutSeconds = 120.0;    // caps each request's own timeout
};

class CurlWebRequests final : public WebRequests {
 public:
  explicit CurlWebRequests(CurlWebRequestsSettings settings = {});
  ~CurlWebRequests() override;

  void ProcessInput() override;

 protected:
  void Begin(WebRequestId id, WebRequest request) override;

 private:
  class Worker;
  CurlWebRequestsSettings settings_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
