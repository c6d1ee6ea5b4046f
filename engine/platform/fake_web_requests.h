#pragma once
// engine::FakeWebRequests: keeps every request until the test answers it; the answer is
// delivered in the next ProcessInput, with the owner check of the real service.
#include <map>

#include "engine/platform/web_requests.h"

namespace engine {

class FakeWebRequests final : public WebRequests {
 public:
  // Requests sent and not yet answered by the test, by id.
  const std::map<WebRequestId, WebRequest>& Unanswered() const { return unanswered_; }
  // Every request sent so far, answered or not, in order.
  const std::vector<WebRequest>& Sent() const { return sent_; }

  void Answer(WebRequestId id, WebResponse response) {
    unanswered_.erase(id);
    Complete(id, std::move(response));
  }
  void AnswerDocument(WebRequestId id, std::string body) { Answer(id, WebResponse{true, 200, std::move(body), {}}); }

 protected:
  void Begin(WebRequestId id, WebRequest request) override {
    sent_.push_back(request);
    unanswered_.emplace(id, std::move(request));
  }

 private:
  std::map<WebRequestId, WebRequest> unanswered_;
  std::vector<WebRequest> sent_;
};

}  // namespace engine
