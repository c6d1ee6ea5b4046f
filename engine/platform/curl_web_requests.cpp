/*
 * Runs web requests on one worker thread that drives a curl multi handle. Begin checks the
 * address, settles the timeout and pushes a job; the worker starts it, moves all transfers along
 * and stores an answer when one ends. ProcessInput collects the answers and completes them on the
 * calling thread. The mutex covers only the two queues and the stop flag; while the worker runs,
 * the curl handles are its own, and other threads only call curl_multi_wakeup.
 */
#include "engine/platform/curl_web_requests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/web_address.h"

namespace engine {
namespace {

constexpr long kMaxRedirects = 5;
constexpr int kIdlePollMilliseconds = 1000;

void InitializeCurlOnce() {
  // Global setup belongs to the whole process, so it runs once however many workers are created.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Job {
  WebRequestId id = 0;
  WebRequest request;
};

struct Answer {
  WebRequestId id = 0;
  WebResponse response;
};

// One running request, owned by the worker thread.
struct Transfer {
  WebRequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  size_t maxBytes = 0;
  bool tooLarge = false;
  double timeoutSeconds = 0.0;
  char errorText[CURL_ERROR_SIZE] = {};

  // The handle goes first because curl uses the header list without copying it. It must already be
  // out of the multi handle by then.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // The check comes before the append, so the buffer never exceeds the limit. With a limit of 100
  // and 90 held, 10 more bytes fit and 20 stop the transfer.
  if (transfer->received.size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;  // curl stops the transfer with a write error
  }
  transfer->received.append(data, bytes);
  return bytes;
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

}  // namespace

class CurlWebRequests::Worker {
 public:
  explicit Worker(const CurlWebRequestsSettings& settings) : settings_(settings) {
    InitializeCurlOnce();
    multi_ = curl_multi_init();
    // Started last, since Run uses multi_ straight away.
    thread_ = std::thread([this] { Run(); });
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    // Without the wake-up, join could wait for a whole idle poll. The multi handle is freed only
    // after the join, when no thread uses it. Requests still queued or running at this point get
    // no answer.
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
  }

  void Push(Job job) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(job));
    }
    // A wake-up sent while the worker is not polling makes its next poll return at once, so a job
    // pushed between the swap and the poll does not wait.
    curl_multi_wakeup(multi_);
  }

  std::vector<Answer> TakeAnswers() {
    std::lock_guard lock(mutex_);
    std::vector<Answer> answers;
    answers.swap(answers_);
    return answers;
  }

 private:
  void Run() {
    std::vector<std::unique_ptr<Transfer>> running;
    while (true) {
      std::deque<Job> jobs;
      {
        // The lock is held just for the swap. Start takes the same mutex when it fails, and
        // std::mutex cannot be locked twice by one thread.
        std::lock_guard lock(mutex_);
        if (stopping_) break;
        jobs.swap(incoming_);
      }
      for (Job& job : jobs) {
        std::unique_ptr<Transfer> transfer = Start(job);
        if (transfer) running.push_back(std::move(transfer));
      }
      int active = 0;
      curl_multi_perform(multi_, &active);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(running.begin(), running.end(),
                               [&](const auto& t) { return t->easy == message->easy_handle; });
        if (it == running.end()) continue;
        // Finish and the message's result have to be read before the handle is removed, because
        // removal invalidates the message and erasing destroys the transfer.
        Answer answer{(*it)->id, Finish(**it, message->data.result)};
        curl_multi_remove_handle(multi_, (*it)->easy);
        running.erase(it);
        std::lock_guard lock(mutex_);
        answers_.push_back(std::move(answer));
      }
      // Sleeps until a socket is ready, a curl timer is due, a wake-up arrives or the idle limit
      // passes, even with no transfers running.
      curl_multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
    }
    // Unfinished handles leave the multi handle before their Transfers are destroyed on return.
    for (auto& transfer : running) curl_multi_remove_handle(multi_, transfer->easy);
  }

  std::unique_ptr<Transfer> Start(Job& job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = job.id;
    transfer->maxBytes = settings_.maxResponseBytes;
    transfer->timeoutSeconds = job.request.timeoutSeconds;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy) {
      std::lock_guard lock(mutex_);
      // Run records nothing for a null transfer, so the failure has to be answered here or the
      // request would never complete.
      answers_.push_back({job.id, WebResponse{false, 0, {}, "could not start the request"}});
      return nullptr;
    }
    const WebRequest& request = job.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, settings_.allowLoopbackHttp ? "http,https" : "https");
    // Redirects are held to https even when loopback http is allowed for the first address.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Curl's timeouts may otherwise use signals, which affect the whole process and do not suit a
    // worker thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::lround(transfer->timeoutSeconds * 1000.0)));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "cutline");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
    // Curl keeps this pointer and the error buffer's. They stay valid when the unique_ptr moves
    // into the running list, because the Transfer itself stays where it is on the heap.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    for (const auto& [name, value] : request.headers) {
      // A failed append returns null and leaves the old list intact, so the list is replaced only
      // on success and can still be freed.
      if (curl_slist* grown = curl_slist_append(transfer->headers, (name + ": " + value).c_str())) {
        transfer->headers = grown;
      }
    }
    if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (request.method == HttpMethod::Post) {
      // The size must be set before the copy; otherwise curl measures the body as a C string and
      // stops at the first zero byte. The copy is needed because the job is gone before the
      // transfer ends.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    curl_multi_add_handle(multi_, easy);
    return transfer;
  }

  static WebResponse Finish(Transfer& transfer, CURLcode result) {
    WebResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    if (result != CURLE_OK) {
      // Tested first, since curl itself reports only a write error when Receive stops the
      // transfer.
      if (transfer.tooLarge) {
        response.error = "the answer is larger than " + std::to_string(transfer.maxBytes) + " bytes";
      } else if (result == CURLE_OPERATION_TIMEDOUT) {
        response.error = "timed out after " + SecondsText(transfer.timeoutSeconds) + " s";
      } else {
        // Curl does not fill the buffer for every failure, so its general text for the code stands
        // in.
        response.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
      }
      return response;
    }
    // Curl counts a 404 as a completed transfer, so HTTP failures are sorted out here. The status
    // is kept and the body is left out.
    if (status >= 400) {
      response.error = "HTTP status " + std::to_string(status);
      return response;
    }
    response.succeeded = true;
    response.body = std::move(transfer.received);
    return response;
  }

  // Held by reference, so the settings must outlive the worker.
  const CurlWebRequestsSettings& settings_;
  CURLM* multi_ = nullptr;
  std::mutex mutex_;
  std::deque<Job> incoming_;   // guarded by mutex_
  std::vector<Answer> answers_;  // guarded by mutex_
  bool stopping_ = false;        // guarded by mutex_
  std::thread thread_;
};

CurlWebRequests::CurlWebRequests(CurlWebRequestsSettings settings)
    : settings_(settings), worker_(std::make_unique<Worker>(settings_)) {}

CurlWebRequests::~CurlWebRequests() = default;

void CurlWebRequests::Begin(WebRequestId id, WebRequest request) {
  // A refused address is completed here with status 0 and never reaches the worker.
  if (std::string why = WebAddressRefusal(request.url, settings_.allowLoopbackHttp); !why.empty()) {
    LogError("Web request refused: " + why);
    Complete(id, WebResponse{false, 0, {}, "refused: " + why});
    return;
  }
  // Zero, negative and non-finite timeouts take WebRequest's default, which the limit below then
  // caps like any other.
  if (!std::isfinite(request.timeoutSeconds) || request.timeoutSeconds <= 0.0) {
    request.timeoutSeconds = WebRequest{}.timeoutSeconds;
  }
  request.timeoutSeconds = std::min(request.timeoutSeconds, settings_.maxTimeoutSeconds);
  worker_->Push(Job{id, std::move(request)});
}

void CurlWebRequests::ProcessInput() {
  // TakeAnswers has released the mutex by the time Complete runs, so completing a request does not
  // hold up the worker.
  for (Answer& answer : worker_->TakeAnswers()) Complete(answer.id, std::move(answer.response));
  WebRequests::ProcessInput();
}

}  // namespace engine
