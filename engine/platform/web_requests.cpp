/*
 * Keeps unanswered requests in a table by id: Send adds an entry and starts the back-end, Complete
 * stores the response there, and ProcessInput removes finished entries and runs their callbacks.
 */
#include "engine/platform/web_requests.h"

namespace engine {

WebRequestId WebRequests::Send(WebRequest request, WebCallback onDone, Handle owner) {
  const WebRequestId id = ++nextId_;
  // Entered before Begin, so a back-end that completes within Begin finds its entry; the callback
  // still waits for ProcessInput.
  waiting_[id] = Waiting{std::move(onDone), owner, false, {}};
  Begin(id, std::move(request));
  return id;
}

WebRequestId WebRequests::Get(std::string url, WebCallback onDone, Handle owner) {
  WebRequest request;
  request.url = std::move(url);
  return Send(std::move(request), std::move(onDone), owner);
}

WebRequestId WebRequests::Post(std::string url, std::string body, std::string contentType, WebCallback onDone,
                               Handle owner) {
  WebRequest request;
  request.method = HttpMethod::Post;
  request.url = std::move(url);
  request.body = std::move(body);
  request.headers.emplace_back("Content-Type", std::move(contentType));
  return Send(std::move(request), std::move(onDone), owner);
}

void WebRequests::Complete(WebRequestId id, WebResponse response) {
  auto it = waiting_.find(id);
  // Unknown ids and repeated answers are ignored, so the first response stands.
  if (it == waiting_.end() || it->second.completed) return;
  if (!response.succeeded) response.body.clear();
  it->second.completed = true;
  it->second.response = std::move(response);
}

void WebRequests::ProcessInput() {
  // Collected first: whatever a callback sends waits for a later frame.
  std::vector<Waiting> ready;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (it->second.completed) {
      ready.push_back(std::move(it->second));
      it = waiting_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Waiting& answer : ready) {
    // Checked just before each call, not while collecting, because an earlier callback in this
    // loop may have destroyed this owner.
    if (answer.owner && !Object::IsAlive(answer.owner)) continue;
    if (answer.onDone) answer.onDone(answer.response);
  }
}

}  // namespace engine
