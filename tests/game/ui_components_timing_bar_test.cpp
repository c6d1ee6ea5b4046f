/*
 * Checks a timing bar whose arrow sweeps back and forth while its screen is shown, and which
 * publishes a rating for the arrow's position when stopped. SetUp builds the screen, bar and
 * arrow, fills in the controller and takes the screen through create and initialise; each test
 * then calls Show, which starts the sweep. RatingRecorder listens on the same event key that the
 * controller is given. Time is advanced on the scaled clock.
 */
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/events_manager.h"
#include "core/events/i_event_handler.h"
#include "support/set_field.h"
#include "ui/components/successful_action_ui_controller.h"
#include "ui/screen_base.h"
#include "ui_components_scene.h"

namespace {

using testing_support::SetField;
using widgets_testing::WidgetWorld;

constexpr const char* kStopKey = "Widgets/TimingStop";

// Subscribed for exactly its own lifetime, so the events singleton is not left with a pointer to a
// recorder from a finished test.
class RatingRecorder : public IEventHandler {
 public:
  RatingRecorder() { EventsManager::Instance().Subscribe(kStopKey, this, false); }
  ~RatingRecorder() override { EventsManager::Instance().Unsubscribe(kStopKey, this); }
  void OnEvent(const std::string& /*eventKey*/, const std::vector<std::any>& pars) override {
    // Checked before pars[0] is read, since indexing an empty vector is undefined.
    ASSERT_EQ(pars.size(), 1u);
    ratings.push_back(std::any_cast<SuccessfulActionType>(pars[0]));
  }
  std::vector<SuccessfulActionType> ratings;
};

class TimingBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject& screenObject = ui.MakeRect("TimingScreen", {0.0f, 0.0f}, {720.0f, 1280.0f});
    screenObject.AddComponent<engine::Canvas>().SetEnabled(false);
    screen = &screenObject.AddComponent<ScreenBase>();

    engine::SceneObject& bar = ui.MakeRect("Bar", {160.0f, 600.0f}, {400.0f, 40.0f}, &screenObject);
    // Inactive until the controller's fields are filled in, so it wakes fully configured.
    bar.SetActive(false);
    engine::SceneObject& arrow = ui.MakeRect("Arrow", {0.0f, 0.0f}, {10.0f, 40.0f}, &bar);
    auto* arrowRect = arrow.GetComponent<engine::RectTransform>();
    arrowRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    arrowRect->SetPivot({0.5f, 0.5f});

    auto settings = std::make_shared<SuccessfulActionSettings>();
    // Each number is the upper end of a band along the bar, in rising order. A ratio of 0.5 is
    // past 0.45 but below 0.55, so it rates Perfect.
    settings->actions = {{SuccessfulActionType::Bad, 0.3f},
                         {SuccessfulActionType::Medium, 0.45f},
                         {SuccessfulActionType::Perfect, 0.55f},
                         {SuccessfulActionType::Medium, 0.7f},
                         {SuccessfulActionType::Bad, 1.0f}};
    controller = &bar.AddComponent<SuccessfulActionUiController>();
    SetField(*controller, "rootScreen", engine::Ref<ScreenBase>(screen));
    SetField(*controller, "arrowRootRect", engine::Ref<engine::RectTransform>(bar.GetComponent<engine::RectTransform>()));
    SetField(*controller, "arrowTransform", engine::Ref<engine::RectTransform>(arrowRect));
    SetField(*controller, "settings", settings);
    // With one second per sweep, seconds elapsed equal the fraction of the bar travelled.
    SetField(*controller, "runDuration", 1.0f);
    SetField(*controller, "stopEventKey", std::string(kStopKey));
    bar.SetActive(true);
    // The bar wakes and runs a step before the screen is created and initialised; showing it is
    // left to the tests.
    ui.world.Step();
    screen->Create();
    screen->Initialize(nullptr);
  }

  void StepScaled(double seconds) {
    // Stops on the first step at or past the target, so a wait can overrun slightly; the ratio
    // checks leave room for that.
    const double until = ui.world.GetTime().TimeSinceStart() + seconds;
    while (ui.world.GetTime().TimeSinceStart() < until) ui.world.Step();
  }

  WidgetWorld ui;
  ScreenBase* screen = nullptr;
  SuccessfulActionUiController* controller = nullptr;
};

TEST_F(TimingBarTest, TheArrowSweepsFromThreeQuartersToTheRightEndThenBackAndForth) {
  screen->Show();
  EXPECT_NEAR(controller->Ratio(), 0.75f, 1e-4f);

  // From 0.75 the right end is 0.25 seconds away. Totals of 0.76, 1.26 and 1.76 seconds then put
  // the arrow near 0.49, 0.01 and 0.51.
  StepScaled(0.26);
  EXPECT_GT(controller->Ratio(), 0.97f) << "a quarter of a sweep reaches the right end";
  StepScaled(0.5);
  EXPECT_NEAR(controller->Ratio(), 0.5f, 0.05f) << "on its way left";
  StepScaled(0.5);
  EXPECT_LT(controller->Ratio(), 0.03f);
  StepScaled(0.5);
  EXPECT_NEAR(controller->Ratio(), 0.5f, 0.05f) << "and right again";
}

TEST_F(TimingBarTest, StopRatesWhereTheArrowStandsAndHoldsIt) {
  RatingRecorder recorder;
  screen->Show();
  StepScaled(0.25 + 0.5);  // back at the middle
  controller->Stop();
  const float stopped = controller->Ratio();
  // The rating has to arrive within Stop itself, as no step runs in between.
  ASSERT_EQ(recorder.ratings.size(), 1u);
  EXPECT_EQ(recorder.ratings[0], SuccessfulActionType::Perfect) << stopped;
  StepScaled(0.3);
  EXPECT_FLOAT_EQ(controller->Ratio(), stopped);
}

TEST_F(TimingBarTest, HidingItsScreenStopsTheSweep) {
  screen->Show();
  StepScaled(0.5);
  screen->Hide(nullptr);
  // Read straight after the hide, so the sweep has to end at once and not some steps later.
  const float hidden = controller->Ratio();
  StepScaled(0.3);
  EXPECT_FLOAT_EQ(controller->Ratio(), hidden);
}

}  // namespace
