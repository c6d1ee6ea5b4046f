#pragma once
// engine::WebRequests: asynchronous HTTP requests.
//  - Send returns at once; the answer comes to the callback on the main thread, in the
//    ProcessInput of a later frame, never inside Send.
//  - A failure is never a document: transport errors, timeouts, refused addresses and HTTP
//    status 400 and above arrive with succeeded false, an empty body and the reason.
//  - A request may name an owner (an engine Object's handle); if the owner is destroyed
//    before the answer, the answer is dropped without a word.
//  - Requests still running when the service goes down are dropped, callbacks unrun.
//  - Back-ends: CurlWebRequests (one worker thread) and FakeWebRequests (tests answer).
//  - Registered by the host as an EngineSystem and as the WebRequests service.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/engine.h"

namespace engine {

enum class HttpMethod { Get, Post };

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

struct WebRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  WebHeaders headers;
  std::string body;              // sent with Post
  double timeoutSeconds = 15.0;  // the whole exchange, real time
};

struct WebResponse {
  bool succeeded = false;
  int status = 0;      // the HTTP status; 0 when no answer came
  std::string body;    // the document; empty unless succeeded
  std::string error;   // why, unless succeeded
};

using WebRequestId = uint64_t;
using WebCallback = std::function<void(const WebResponse&)>;

class WebRequests : public EngineSystem {
 public:
  ~WebRequests() override = default;

  WebRequestId Send(WebRequest request, WebCallback onDone, Handle owner = {});
  WebRequestId Get(std::string url, WebCallback onDone, Handle owner = {});
  WebRequestId Post(std::string url, std::string body, std::string contentType, WebCallback onDone,
                    Handle owner = {});

  // Answers whatever completed before this frame.
  void ProcessInput() override;

  size_t InFlight() const { return waiting_.size(); }

 protected:
  // The back-end starts the request; it answers through Complete, on the main thread.
  virtual void Begin(WebRequestId id, WebRequest request) = 0;
  void Complete(WebRequestId id, WebResponse response);

 private:
  struct Waiting {
    WebCallback onDone;
    Handle owner;
    bool completed = false;
    WebResponse response;
  };

  std::map<WebRequestId, Waiting> waiting_;
  WebRequestId nextId_ = 0;
};

}  // namespace engine
