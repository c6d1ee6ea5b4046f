/*
 * Runs the curl web client against a loopback server, and the fake client with no network at all.
 * Both are held to the same delivery rule: an answer waits for a stepped frame, and is dropped if
 * the owner named in the request has been destroyed. In the fixture, Fetch sends a request and
 * Await steps frames until the callback has filled the answer or real time runs out. An empty
 * optional therefore means that no answer came, which is different from an answer reporting
 * failure.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <optional>
#include <string>

#include "engine/platform/curl_web_requests.h"
#include "engine/platform/fake_web_requests.h"
#include "platform_test_server.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using engine::WebResponse;
using platform_test::LoopbackHttpServer;
using testing_support::ScopedLogCapture;

// The test server speaks plain http, which the default settings refuse even for loopback.
engine::CurlWebRequestsSettings LoopbackAllowed() {
  engine::CurlWebRequestsSettings settings;
  settings.allowLoopbackHttp = true;
  return settings;
}

class WebRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A server that could not open its port fails the test here, before any request is built on
    // port 0.
    ASSERT_TRUE(server.Running());
    world.GetEngine().AddSystem(web);
  }
  void TearDown() override { world.GetEngine().RemoveSystem(web); }

  // Steps frames until the answer came or a generous real-time bound passed.
  std::optional<WebResponse> Await(std::optional<WebResponse>& answer, double seconds = 10.0) {
    // The transfer runs in real time outside the frames, so the limit uses the steady clock and
    // not a number of frames. The short sleep in the loop leaves time for it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!answer && std::chrono::steady_clock::now() < end) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return answer;
  }

  std::optional<WebResponse> Fetch(engine::WebRequest request) {
    std::optional<WebResponse> answer;
    web.Send(std::move(request), [&](const WebResponse& r) { answer = r; });
    return Await(answer);
  }

  // Members are destroyed in reverse order: the client goes first, then the world, then the server
  // it was talking to.
  LoopbackHttpServer server;
  testing_support::TestWorld world;
  engine::CurlWebRequests web{LoopbackAllowed()};
};

// A 404 or 500 keeps its status but counts as failed, with the server's page left out of the body.
// Bytes that are not HTTP give status 0, as no status was ever read.
TEST_F(WebRequestsTest, AnswersAndFailuresByRoute) {
  struct Case {
    const char* path;
    bool succeeded;
    int status;
    std::string body;
    const char* errorPart;
  };
  const Case cases[] = {
      {"/ok", true, 200, "hello", ""},
      {"/binary", true, 200, LoopbackHttpServer::BinaryBody(), ""},
      {"/missing", false, 404, "", "404"},
      {"/broken", false, 500, "", "500"},
      {"/garbage", false, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::WebRequest request;
    request.url = server.Url(c.path);
    const std::optional<WebResponse> answer = Fetch(request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->succeeded, c.succeeded);
    EXPECT_EQ(answer->status, c.status);
    EXPECT_EQ(answer->body, c.body);  // a failure never carries the error page as a document
    EXPECT_EQ(answer->error.empty(), c.succeeded);
    // An empty errorPart is found in any text, so for those rows the check above, on whether an
    // error is present, is the one that counts.
    EXPECT_NE(answer->error.find(c.errorPart), std::string::npos) << answer->error;
  }
}

TEST_F(WebRequestsTest, PostCarriesHeadersAndBody) {
  engine::WebRequest request;
  request.method = engine::HttpMethod::Post;
  request.url = server.Url("/echo");
  request.headers = {{"X-Test", "value 1"}};
  // Ten bytes with a zero as the seventh; the length is explicit so that the text after the zero
  // is sent too. The echo compares the whole body and would show a cut.
  request.body = std::string("a=1&b=\0two", 10);
  const std::optional<WebResponse> answer = Fetch(request);
  ASSERT_TRUE(answer);
  ASSERT_TRUE(answer->succeeded) << answer->error;
  EXPECT_EQ(answer->body, "POST|value 1|" + request.body);
}

TEST_F(WebRequestsTest, TimeoutIsAFailure) {
  engine::WebRequest request;
  request.url = server.Url("/slow");
  // The route never answers, so the client's own limit must end the request, well inside the ten
  // seconds that Await allows.
  request.timeoutSeconds = 0.3;
  const std::optional<WebResponse> answer = Fetch(request);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->succeeded);
  EXPECT_EQ(answer->status, 0);
  EXPECT_NE(answer->error.find("timed out"), std::string::npos) << answer->error;
}

TEST_F(WebRequestsTest, AnswerComesInALaterFrameNeverInsideSend) {
  std::optional<WebResponse> answer;
  web.Get(server.Url("/ok"), [&](const WebResponse& r) { answer = r; });
  EXPECT_FALSE(answer);
  // The worker may finish quickly, but only a frame hands the answer over.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(answer);
  ASSERT_TRUE(Await(answer));
  EXPECT_TRUE(answer->succeeded);
}

TEST_F(WebRequestsTest, AnswerForADestroyedOwnerIsDropped) {
  engine::SceneObject& owner = world.GetWorld().CreateObject("Downloader");
  bool called = false;
  // The route answers after 300 ms, which leaves time to destroy the owner while the request is
  // still open.
  web.Get(server.Url("/late"), [&](const WebResponse&) { called = true; }, owner.GetHandle());
  world.GetWorld().Destroy(owner);
  world.Step();  // the owner goes at the end of this frame, well before the answer
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits for the request to leave the in-flight count. Without that, an uncalled callback might
  // just mean that the answer had not come yet.
  while (web.InFlight() > 0 && std::chrono::steady_clock::now() < end) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(web.InFlight(), 0u);
  EXPECT_FALSE(called);
}

TEST_F(WebRequestsTest, AddressPolicyRefusesWithoutTouchingTheNetwork) {
  // Default settings, added to the engine beside the fixture's client so that both deliver their
  // answers in the same stepped frame.
  engine::CurlWebRequests strict;  // loopback http not allowed
  world.GetEngine().AddSystem(strict);
  struct Case {
    engine::CurlWebRequests* service;
    std::string url;
    const char* why;
  };
  // The first row's address is one the fixture's client may fetch, so there the setting alone
  // causes the refusal. The others are refused even with loopback http allowed: a host that is not
  // loopback, another scheme, and two malformed addresses.
  const Case cases[] = {
      {&strict, server.Url("/ok"), "only https"},
      {&web, "http://example.invalid/x", "loopback address only"},
      {&web, "ftp://127.0.0.1/file", "only https"},
      {&web, "https://host with space/", "well-formed"},
      {&web, "not a url", "well-formed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    ScopedLogCapture log;
    std::optional<WebResponse> answer;
    c.service->Get(c.url, [&](const WebResponse& r) { answer = r; });
    // A refusal is known at once but still waits for the next frame, so callers get one order of
    // events for good and bad addresses alike.
    EXPECT_FALSE(answer);
    world.Step();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->succeeded);
    EXPECT_NE(answer->error.find(c.why), std::string::npos) << answer->error;
    EXPECT_EQ(log.Errors(), 1);
  }
  // The server counts accepted connections, so 0 shows that the refused loopback address was never
  // contacted.
  EXPECT_EQ(server.Served(), 0);
  world.GetEngine().RemoveSystem(strict);
}

TEST_F(WebRequestsTest, ShutdownWithARequestInFlightJoinsPromptly) {
  // A separate client, so it can be destroyed in mid-request while the fixture's own stays
  // registered for TearDown.
  auto service = std::make_unique<engine::CurlWebRequests>(LoopbackAllowed());
  bool called = false;
  engine::WebRequest request;
  request.url = server.Url("/slow");
  request.timeoutSeconds = 60.0;
  service->Send(request, [&](const WebResponse&) { called = true; });
  // Gives the request time to get under way, so that the reset meets an open transfer.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  service.reset();  // must not wait out the minute
  EXPECT_FALSE(called);
}

TEST(FakeWebRequestsTest, TestAnswersDeliveredNextFrameWithTheOwnerCheck) {
  testing_support::TestWorld world;
  engine::FakeWebRequests web;
  world.GetEngine().AddSystem(web);
  engine::SceneObject& owner = world.GetWorld().CreateObject("Owner");
  int ownedCalls = 0;
  std::optional<WebResponse> free;
  const engine::WebRequestId owned = web.Get("https://a.test/x", [&](const WebResponse&) { ++ownedCalls; }, owner.GetHandle());
  const engine::WebRequestId unowned = web.Get("https://a.test/y", [&](const WebResponse& r) { free = r; });
  EXPECT_EQ(web.Unanswered().size(), 2u);

  // Answer only queues the response; the callback runs in the step below.
  web.Answer(unowned, WebResponse{false, 404, "page", "HTTP status 404"});
  EXPECT_FALSE(free);
  world.Step();
  ASSERT_TRUE(free);
  EXPECT_TRUE(free->body.empty());  // failures lose their body on the way

  // The owner is destroyed and a frame stepped before the answer is given, so the owner check has
  // to happen at delivery. The request still leaves the in-flight count although its callback is
  // skipped.
  world.GetWorld().Destroy(owner);
  world.Step();
  web.AnswerDocument(owned, "{}");
  world.Step();
  EXPECT_EQ(ownedCalls, 0);
  EXPECT_EQ(web.InFlight(), 0u);
  world.GetEngine().RemoveSystem(web);
}

}  // namespace
