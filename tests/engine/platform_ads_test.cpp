/*
 * Drives two ad networks, one scripted by the test and one that plays a test card on the desktop,
 * and compares the notifications they raise with expected lines of text. A network is added to the
 * engine as a system, so its notifications come out as the world steps, and a Recorder hooked to
 * its events collects them in order. Waiting is done by stepping the world's real-time clock past
 * the configured delays. Later tests tap the drawn card through queued pointer events, and the
 * last reads its pixels back from OpenGL. A network that goes away before the world has to be
 * removed from the engine first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/platform/desktop_ad_network.h"
#include "engine/platform/desktop_ad_network_card.h"
#include "engine/platform/fake_ad_network.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/image.h"
#include "engine/ui/gl_ui_renderer.h"
#include "engine/ui/ui.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using engine::AdFormat;
using engine::AdNotification;
using engine::AdNotificationKind;
using engine::AdUnit;
using testing_support::ScopedLogCapture;

// Every notification a network raised, as "Kind Format unit [detail]".
class Recorder {
 public:
  // Each handler keeps a pointer to this recorder, so it must stay at the same address for as long
  // as the network can raise events.
  explicit Recorder(engine::AdNetwork& network) {
    network.OnInitialized.Add([this] { lines.push_back("Initialized"); });
    network.OnLoaded.Add([this](const AdUnit& ad) { Add("Loaded", ad); });
    network.OnLoadFailed.Add([this](const AdUnit& ad, const engine::AdError& e) { Add("LoadFailed", ad, e.message); });
    network.OnDisplayed.Add([this](const AdUnit& ad) { Add("Displayed", ad); });
    network.OnDisplayFailed.Add([this](const AdUnit& ad, const engine::AdError& e) { Add("DisplayFailed", ad, e.message); });
    network.OnClicked.Add([this](const AdUnit& ad) { Add("Clicked", ad); });
    network.OnHidden.Add([this](const AdUnit& ad) { Add("Hidden", ad); });
    // The reward's content is dropped, so these lines show that a reward came and when, but not
    // its amount.
    network.OnRewardReceived.Add([this](const AdUnit& ad, const engine::AdReward&) { Add("RewardReceived", ad); });
  }
  // Empties the list as it returns it, so each check sees only what arrived since the last one.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
  }
  std::vector<std::string> lines;

 private:
  void Add(const char* kind, const AdUnit& ad, const std::string& detail = {}) {
    // The detail brings its own leading space, so a notification without one ends at the unit id,
    // as in "Loaded Rewarded r1".
    lines.push_back(std::string(kind) + " " + std::string(engine::AdFormatName(ad.format)) + " " + ad.unitId +
                    (detail.empty() ? "" : " " + detail));
  }
};

using Lines = std::vector<std::string>;

// Tests step past these delays by a margin, so changing the fixed 0.25 s for initialising also
// affects the waits after Initialize.
engine::DesktopAdNetworkSettings Timing(double fillSeconds, double adSeconds, bool closeWhenCountdownEnds = true) {
  engine::DesktopAdNetworkSettings settings;
  settings.initializeSeconds = 0.25;
  settings.fillSeconds = fillSeconds;
  settings.adSeconds = adSeconds;
  settings.closeWhenCountdownEnds = closeWhenCountdownEnds;
  return settings;
}

const AdUnit kRewarded{AdFormat::Rewarded, "r1"};
const AdUnit kInterstitial{AdFormat::Interstitial, "i1"};

TEST(FakeAdNetworkTest, DeliversAnyOrderInTheNextFrameOnly) {
  struct Case {
    const char* name;
    std::vector<AdNotificationKind> order;
    Lines expected;
  };
  const Case cases[] = {
      {"reward before hidden",
       {AdNotificationKind::Displayed, AdNotificationKind::RewardReceived, AdNotificationKind::Hidden},
       {"Displayed Rewarded r1", "RewardReceived Rewarded r1", "Hidden Rewarded r1"}},
      {"hidden before reward",
       {AdNotificationKind::Displayed, AdNotificationKind::Hidden, AdNotificationKind::RewardReceived},
       {"Displayed Rewarded r1", "Hidden Rewarded r1", "RewardReceived Rewarded r1"}},
      {"closed early", {AdNotificationKind::Displayed, AdNotificationKind::Clicked, AdNotificationKind::Hidden},
       {"Displayed Rewarded r1", "Clicked Rewarded r1", "Hidden Rewarded r1"}},
      {"display failed", {AdNotificationKind::DisplayFailed}, {"DisplayFailed Rewarded r1 boom"}},
      {"load then fail", {AdNotificationKind::Loaded, AdNotificationKind::LoadFailed},
       {"Loaded Rewarded r1", "LoadFailed Rewarded r1 boom"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new world and network, so nothing still queued can carry over into the
    // next.
    testing_support::TestWorld world;
    engine::FakeAdNetwork network;
    world.GetEngine().AddSystem(network);
    Recorder recorder(network);
    // The error and the reward go along with every kind of notification, but the recorder prints
    // the message only for the two failures, so "boom" shows up just there.
    for (AdNotificationKind kind : c.order) network.Deliver({kind, kRewarded, {7, "boom"}, {"coins", 5}});
    // Deliver only queues: nothing may be raised before the world steps.
    EXPECT_TRUE(recorder.lines.empty());
    world.Step();
    EXPECT_EQ(recorder.Take(), c.expected);
    // A further step raises nothing, which shows that the queue was emptied and not replayed.
    world.Step();
    EXPECT_TRUE(recorder.lines.empty());
  }
}

TEST(FakeAdNetworkTest, ReadinessFollowsDeliveriesAndCallsAreRecorded) {
  testing_support::TestWorld world;
  engine::FakeAdNetwork network;
  world.GetEngine().AddSystem(network);
  network.Initialize("secret-key");
  network.Load(AdFormat::Rewarded, "r1");
  network.CreateBanner("b1", engine::BannerPosition::Top, glm::vec4(1.0f));
  network.ShowBanner("b1");
  // The recorded call leaves out the key passed to Initialize. Its length, 10 for "secret-key", is
  // all that can be checked.
  EXPECT_EQ(network.Calls(), (Lines{"Initialize", "Load Rewarded r1", "CreateBanner b1 Top", "ShowBanner b1"}));
  EXPECT_EQ(network.KeyLength(), 10u);

  auto ready = [&] { return network.IsReady(AdFormat::Rewarded, "r1"); };
  network.Deliver({AdNotificationKind::Initialized, {}, {}, {}});
  network.Deliver({AdNotificationKind::Loaded, kRewarded, {}, {}});
  // Queued deliveries do not change the state early: both answers turn true only in the step that
  // raises the notifications.
  EXPECT_FALSE(network.IsInitialized());
  EXPECT_FALSE(ready());
  world.Step();
  EXPECT_TRUE(network.IsInitialized());
  EXPECT_TRUE(ready());
  // Readiness belongs to the pair of format and unit, so the same id under another format is not
  // ready.
  EXPECT_FALSE(network.IsReady(AdFormat::Interstitial, "r1"));
  // Displaying an ad uses it up, so the unit needs another load before it is ready again.
  network.Deliver({AdNotificationKind::Displayed, kRewarded, {}, {}});
  world.Step();
  EXPECT_FALSE(ready());
}

TEST(FakeAdNetworkTest, HandlerThatPostsAgainWaitsForTheNextFrame) {
  testing_support::TestWorld world;
  engine::FakeAdNetwork network;
  world.GetEngine().AddSystem(network);
  Recorder recorder(network);
  int failures = 0;
  network.OnLoadFailed.Add([&](const AdUnit& ad, const engine::AdError&) {
    // Posts again from inside a delivery, twice in all. A network that kept emptying its queue
    // until nothing was left would reach 3 within the first frame.
    if (++failures < 3) network.Deliver({AdNotificationKind::LoadFailed, ad, {}, {}});
  });
  network.Deliver({AdNotificationKind::LoadFailed, kInterstitial, {}, {}});
  for (int frame = 1; frame <= 4; ++frame) {
    world.Step();
    // The count runs 1, 2, 3, 3: one failure per frame, and none in the fourth because the third
    // was not posted again.
    EXPECT_EQ(failures, std::min(frame, 3));
  }
}

class DesktopAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override { world.GetEngine().AddSystem(network); }
  // Members are destroyed in reverse order, the network before the world, so it is taken out of
  // the engine while both still exist.
  void TearDown() override { world.GetEngine().RemoveSystem(network); }
  // Leaves the network initialised with one rewarded and one interstitial ad loaded. The waits
  // pass the delays of 0.25 s and 1.0 s, and the last Take drops the lines this produced, so tests
  // see only their own. It can be called again to reload an ad that was used up.
  engine::DesktopAdNetwork& Ready() {
    network.Initialize("k");
    world.StepRealSeconds(0.5);
    network.Load(AdFormat::Rewarded, "r1");
    network.Load(AdFormat::Interstitial, "i1");
    world.StepRealSeconds(1.1);
    recorder.Take();
    return network;
  }

  testing_support::TestWorld world;
  // Built on the world's clock and then watched by the recorder, so the order of these three
  // members matters. An ad fills after 1 s and runs for 3 s.
  engine::DesktopAdNetwork network{world.GetClock(), Timing(1.0, 3.0)};
  Recorder recorder{network};
};

TEST_F(DesktopAdNetworkTest, InitialisesAfterADelayWithoutLoggingTheKey) {
  ScopedLogCapture log;
  // Loading before Initialize is answered with a failure through the normal notification path, not
  // dropped and not kept until the network is up.
  network.Load(AdFormat::Rewarded, "r1");
  network.Initialize("very-secret-sdk-key");
  world.Step();
  EXPECT_EQ(recorder.Take(), Lines{"LoadFailed Rewarded r1 not initialised"});
  EXPECT_FALSE(network.IsInitialized());
  world.StepRealSeconds(0.25);
  EXPECT_EQ(recorder.Take(), Lines{"Initialized"});
  EXPECT_TRUE(network.IsInitialized());
  // Searches for the start of the key only, so a shortened key in the log would be caught as well.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("very-secret"), std::string::npos) << line.text;
}

TEST_F(DesktopAdNetworkTest, LoadsFillAfterTheDelayOrFailOnRequest) {
  network.Initialize("k");
  world.StepRealSeconds(0.3);
  recorder.Take();
  network.Load(AdFormat::Rewarded, "r1");
  network.Load(AdFormat::Rewarded, "r1");  // a second load of the same unit joins the first
  // 0.9 s is short of the 1.0 s fill time; the 0.2 s that follow bring it to 1.1. Only one Loaded
  // line may come out for the two calls.
  world.StepRealSeconds(0.9);
  EXPECT_TRUE(recorder.lines.empty());
  EXPECT_FALSE(network.IsReady(AdFormat::Rewarded, "r1"));
  world.StepRealSeconds(0.2);
  EXPECT_EQ(recorder.Take(), Lines{"Loaded Rewarded r1"});
  EXPECT_TRUE(network.IsReady(AdFormat::Rewarded, "r1"));

  // The switch acts on loads requested after it; the rewarded ad above is already loaded.
  network.SetFailLoads(true);
  network.Load(AdFormat::Interstitial, "i1");
  world.StepRealSeconds(1.1);
  EXPECT_EQ(recorder.Take(), Lines{"LoadFailed Interstitial i1 no fill"});
  EXPECT_FALSE(network.IsReady(AdFormat::Interstitial, "i1"));
}

TEST_F(DesktopAdNetworkTest, RewardedCardCountsDownThenRewardsAndHides) {
  Ready().Show(AdFormat::Rewarded, "r1");
  ASSERT_TRUE(network.Card());
  // Show uses up the ad and puts the card up at once, while the Displayed notification waits for
  // the next step.
  EXPECT_FALSE(network.IsReady(AdFormat::Rewarded, "r1"));
  world.Step();
  EXPECT_EQ(recorder.Take(), Lines{"Displayed Rewarded r1"});
  world.StepRealSeconds(1.0);
  const std::optional<engine::TestAdCard> card = network.Card();
  ASSERT_TRUE(card);
  // 3 s minus the 1 s just stepped leaves 2. The tolerance takes in the single frame stepped
  // before it.
  EXPECT_NEAR(card->secondsLeft, 2.0, 0.05);
  EXPECT_TRUE(card->closeAllowed);  // a rewarded video may always be skipped
  EXPECT_NE(card->title.find("rewarded"), std::string::npos);
  // Passes the remaining 2 s. This network closes the card by itself when the countdown ends, and
  // the reward must come before Hidden.
  world.StepRealSeconds(2.05);
  EXPECT_FALSE(network.Card());
  EXPECT_EQ(recorder.Take(), (Lines{"RewardReceived Rewarded r1", "Hidden Rewarded r1"}));
}

TEST_F(DesktopAdNetworkTest, SkippedRewardedCardHidesWithoutReward) {
  Ready().Show(AdFormat::Rewarded, "r1");
  world.StepRealSeconds(1.0);
  // Both calls come 1 s into the 3 s countdown. Closing a rewarded card early is accepted, but
  // then no reward is raised.
  network.ClickCard();
  EXPECT_TRUE(network.CloseCard());
  world.Step();
  EXPECT_EQ(recorder.Take(), (Lines{"Displayed Rewarded r1", "Clicked Rewarded r1", "Hidden Rewarded r1"}));
}

TEST_F(DesktopAdNetworkTest, InterstitialClosesOnlyAfterItsCountdown) {
  // A second network whose card does not close by itself, with a fill time of 0.1 s and a
  // countdown of 1 s. It runs in the same world beside the fixture's own.
  engine::DesktopAdNetwork manual{world.GetClock(), Timing(0.1, 1.0, false)};
  world.GetEngine().AddSystem(manual);
  Recorder manualRecorder(manual);
  manual.Initialize("k");
  world.StepRealSeconds(0.3);
  manual.Load(AdFormat::Interstitial, "i1");
  world.StepRealSeconds(0.2);
  manual.Show(AdFormat::Interstitial, "i1");
  world.StepRealSeconds(0.5);
  EXPECT_FALSE(manual.Card()->closeAllowed);
  // Half of the 1 s countdown has run, so closing is refused and the card stays. After another
  // second it is allowed.
  EXPECT_FALSE(manual.CloseCard());
  world.StepRealSeconds(1.0);  // the card waits for its close button
  ASSERT_TRUE(manual.Card());
  EXPECT_TRUE(manual.Card()->closeAllowed);
  EXPECT_TRUE(manual.CloseCard());
  world.Step();
  EXPECT_EQ(manualRecorder.Take(), (Lines{"Initialized", "Loaded Interstitial i1", "Displayed Interstitial i1",
                                          "Hidden Interstitial i1"}));
  // TearDown removes only the fixture's network, and this local one is destroyed before the world,
  // so it has to be taken out here.
  world.GetEngine().RemoveSystem(manual);
}

TEST_F(DesktopAdNetworkTest, ShowFailures) {
  struct Case {
    const char* name;
    bool failShows;
    AdFormat format;
    const char* unit;
    Lines expected;
  };
  const Case cases[] = {
      {"never loaded", false, AdFormat::Interstitial, "other", {"DisplayFailed Interstitial other not loaded"}},
      {"failing switch", true, AdFormat::Rewarded, "r1", {"DisplayFailed Rewarded r1 show refused by the test switch"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network.SetFailShows(c.failShows);
    // Ready loads r1 and i1 for each case, so the refused r1 fails because of the switch and not
    // for want of an ad. The unit "other" is not among the loaded ones.
    Ready().Show(c.format, c.unit);
    EXPECT_FALSE(network.Card());
    world.Step();
    EXPECT_EQ(recorder.Take(), c.expected);
  }
  network.SetFailShows(false);
  Ready().Show(AdFormat::Rewarded, "r1");
  // i1 is loaded, but the card for r1 is already up and only one can show at a time. The failure
  // is reported after the first ad's Displayed and leaves that ad alone.
  network.Show(AdFormat::Interstitial, "i1");
  world.Step();
  EXPECT_EQ(recorder.Take(), (Lines{"Displayed Rewarded r1", "DisplayFailed Interstitial i1 another ad is showing"}));
}

TEST_F(DesktopAdNetworkTest, BannersShowAndHideWithTheirLook) {
  ScopedLogCapture log;
  // An unknown banner gives a warning and nothing else. Banners work here without a call to
  // Initialize.
  network.ShowBanner("missing");
  EXPECT_EQ(log.Warnings(), 1);
  network.CreateBanner("b1", engine::BannerPosition::Top, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  // Creating a banner does not show it: it stays out of the visible list until ShowBanner and
  // leaves it again on HideBanner.
  EXPECT_TRUE(network.VisibleBanners().empty());
  network.ShowBanner("b1");
  ASSERT_EQ(network.VisibleBanners().size(), 1u);
  EXPECT_EQ(network.VisibleBanners()[0].position, engine::BannerPosition::Top);
  EXPECT_EQ(network.VisibleBanners()[0].background, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  network.HideBanner("b1");
  EXPECT_TRUE(network.VisibleBanners().empty());
}

// The drawn card, played through pointer events as a person would.
class DesktopAdCardTest : public DesktopAdNetworkTest {
 protected:
  glm::vec2 CentreOf(const std::string& path) {
    const engine::UiLookup found = world.GetUi().Find(path);
    EXPECT_TRUE(found.object) << found.error;
    // EXPECT lets the test go on after a failed lookup, so a point off the screen is returned in
    // place of dereferencing a null object.
    if (!found.object) return glm::vec2(-1.0f);
    return world.GetUi().CenterOf(*found.object).value_or(glm::vec2(-1.0f));
  }
  void Tap(glm::vec2 at) {
    // Press and release go into separate frames, so one Tap moves the world on by two steps, which
    // counts towards any running countdown.
    world.GetInput().QueuePointer(engine::PointerPhase::Down, at);
    world.Step();
    world.GetInput().QueuePointer(engine::PointerPhase::Up, at);
    world.Step();
  }
  // Looks for the card's object in the scene, whereas network.Card() tells the ad's state. The
  // tests check both, as either could outlast the other.
  bool CardDrawn() { return world.GetWorld().Find(engine::TestAdCardView::kObjectName) != nullptr; }
};

TEST_F(DesktopAdCardTest, TappingCloseAnswersTheAdAsClosedAndTakesTheCardDown) {
  Ready().Show(AdFormat::Rewarded, "r1");
  world.Step();
  ASSERT_TRUE(CardDrawn());
  ASSERT_TRUE(network.CardView());
  // One frame of the 3 s has passed, so slightly less than 3 is left, yet the text still says 3.
  EXPECT_EQ(network.CardView()->CountdownText(), "Reward in 3 s");
  EXPECT_TRUE(world.GetUi().IsInteractable(*world.GetUi().Find("TestAdCard/Panel/Close").object));

  Tap(CentreOf("TestAdCard/Panel/Close"));
  // One more step after the tap, so that the Hidden notification is raised and the card's object
  // is gone before the checks.
  world.Step();
  EXPECT_EQ(recorder.Take(), (Lines{"Displayed Rewarded r1", "Hidden Rewarded r1"}));  // skipped: no reward
  EXPECT_FALSE(network.Card());
  EXPECT_FALSE(CardDrawn());
}

TEST_F(DesktopAdCardTest, TapsOnTheCardAreClicksAndNothingReachesTheGameBelow) {
  int gameTouches = 0;
  // Counts pointer events that miss the UI, which are those a game would act on.
  world.GetUi().OnPointerNotOverUi.Add([&](const engine::PointerEvent&) { ++gameTouches; });
  Ready().Show(AdFormat::Rewarded, "r1");
  world.Step();
  Tap(CentreOf("TestAdCard/Panel/Countdown"));
  // This tap is swallowed: it is no click on the ad, so only one Clicked line is expected, and it
  // does not reach the game.
  Tap({20.0f, 20.0f});  // the backdrop around the card
  EXPECT_EQ(recorder.Take(), (Lines{"Displayed Rewarded r1", "Clicked Rewarded r1"}));
  EXPECT_EQ(gameTouches, 0);
  EXPECT_TRUE(network.Card());
}

TEST_F(DesktopAdCardTest, InterstitialCloseButtonWaitsForTheCountdown) {
  engine::DesktopAdNetwork manual{world.GetClock(), Timing(0.1, 1.0, false)};
  world.GetEngine().AddSystem(manual);
  Recorder manualRecorder(manual);
  manual.Initialize("k");
  world.StepRealSeconds(0.3);
  manual.Load(AdFormat::Interstitial, "i1");
  world.StepRealSeconds(0.2);
  manual.Show(AdFormat::Interstitial, "i1");
  world.Step();
  EXPECT_EQ(manual.CardView()->CountdownText(), "Close in 1 s");
  // The button can be tapped during the countdown, but the card must stay up.
  Tap(CentreOf("TestAdCard/Panel/Close"));
  EXPECT_TRUE(manual.Card());  // not yet
  // Together with the frames already stepped this passes the 1 s countdown, and the card now waits
  // for the second tap.
  world.StepRealSeconds(1.0);
  EXPECT_EQ(manual.CardView()->CountdownText(), "Ad finished");
  Tap(CentreOf("TestAdCard/Panel/Close"));
  world.Step();
  EXPECT_FALSE(manual.Card());
  EXPECT_FALSE(CardDrawn());
  EXPECT_EQ(manualRecorder.Take(), (Lines{"Initialized", "Loaded Interstitial i1", "Displayed Interstitial i1",
                                          "Hidden Interstitial i1"}));
  world.GetEngine().RemoveSystem(manual);
}

TEST_F(DesktopAdCardTest, ANetworkGoneWithItsCardUpLeavesNoCardBehind) {
  // Held by pointer so the network can be destroyed in the middle of the test, while its card is
  // on the screen.
  auto early = std::make_unique<engine::DesktopAdNetwork>(world.GetClock(), Timing(0.1, 1.0));
  world.GetEngine().AddSystem(*early);
  early->Initialize("k");
  world.StepRealSeconds(0.3);
  early->Load(AdFormat::Rewarded, "r1");
  world.StepRealSeconds(0.2);
  early->Show(AdFormat::Rewarded, "r1");
  world.Step();
  ASSERT_TRUE(CardDrawn());
  // Removal comes before the reset, as the engine must not step a destroyed network. The steps
  // that follow give the world time to drop the card's object.
  world.GetEngine().RemoveSystem(*early);
  early.reset();
  world.Step(2);
  EXPECT_FALSE(CardDrawn());
}

TEST_F(DesktopAdCardTest, CardIsDrawnOverTheGame) {
  // Positions from CentreOf are used directly as pixel positions, so this size has to match the
  // screen size of the UI.
  constexpr glm::ivec2 kSize{720, 1280};
  std::string why;
  auto window = engine::GlWindow::Create({.title = "ad card", .size = kSize, .visible = false}, why);
  // Skips instead of failing where no OpenGL window can be made, so the other tests still run on a
  // machine without a display.
  if (!window) GTEST_SKIP() << "no display or GL 3.3 context (" << why << "); run under xvfb-run";
  // Draws into a framebuffer of its own, because the pixels of a hidden window's default
  // framebuffer are not guaranteed to be kept.
  GLuint colour = 0, framebuffer = 0;
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize.x, kSize.y);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glViewport(0, 0, kSize.x, kSize.y);

  Ready().Show(AdFormat::Rewarded, "r1");
  world.Step();
  {
    // Lives in an inner block so that it is destroyed before the framebuffer and the window, while
    // the OpenGL context still exists.
    engine::GlUiRenderer renderer;
    ASSERT_TRUE(renderer.Ready());
    glClearColor(0.2f, 0.8f, 0.3f, 1.0f);  // the game: bright green
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Render(world.GetUi().BuildDrawList(), kSize);
    engine::Image image;
    image.size = kSize;
    // Four bytes per pixel, 720 * 1280 * 4 = 3,686,400 in all. A row of 2880 bytes is a multiple
    // of 4, so OpenGL's default row alignment adds no padding.
    image.rgba.resize(static_cast<size_t>(kSize.x) * kSize.y * 4);
    glReadPixels(0, 0, kSize.x, kSize.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // Rows come bottom first: y counts from the bottom here.
    const auto at = [&](glm::vec2 p) { return image.Pixel(static_cast<int>(p.x), kSize.y - 1 - static_cast<int>(p.y)); };
    // Saves the picture only when the variable names a folder; the checks below do not depend on
    // it.
    if (const char* folder = std::getenv("CUTLINE_UI_SHOTS")) {
      engine::Image flipped = image;
      const size_t row = static_cast<size_t>(kSize.x) * 4;
      // OpenGL's bottom row comes first but a PNG starts at the top, so row 0 is copied from row
      // 1279.
      for (int y = 0; y < kSize.y; ++y) std::copy_n(&image.rgba[(kSize.y - 1 - y) * row], row, &flipped.rgba[y * row]);
      EXPECT_TRUE(engine::WritePng(std::string(folder) + "/test_ad_card.png", flipped, why)) << why;
    }
    // The cleared green is 0.8 * 255 = 204, so a value below 60 means the backdrop covers it well.
    // Its red is only 51, so more than 230 at the second point must come from the panel.
    const glm::ivec4 backdrop = at({20, 20}), panel = at({150, 1000});
    EXPECT_LT(backdrop.g, 60) << "the game shows through the backdrop";
    EXPECT_GT(panel.r, 230);
    EXPECT_GT(panel.b, 230);
    const glm::ivec4 button = at(CentreOf("TestAdCard/Panel/Close") + glm::vec2(-30.0f, 0.0f));
    EXPECT_LT(button.r, 80) << "the close button's dark disc";
    // The title and countdown leave dark ink on the panel.
    int ink = 0;
    const glm::vec2 countdown = CentreOf("TestAdCard/Panel/Countdown");
    // Walks 400 pixels across the middle of the countdown and counts the dark ones. Asking for
    // more than 20 proves that text was drawn without fixing its exact shape.
    for (int x = -200; x < 200; ++x) ink += at(countdown + glm::vec2(x, 0)).r < 100 ? 1 : 0;
    EXPECT_GT(ink, 20);
  }
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &colour);
}

}  // namespace
