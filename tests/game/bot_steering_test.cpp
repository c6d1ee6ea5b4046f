/*
 * Tests the bot in two halves: BotRoute, which turns a survey of the level into a heading on the
 * ground plane, and BotFinger, which turns such a heading into pointer input. The route tests fill
 * a LevelSurvey by hand and pass in the time, so they need neither a world nor a clock. A route
 * remembers earlier calls, which makes the order and the times of the Heading calls part of each
 * test. The finger tests run a real InputReaderBase in a test world and compare the drags it
 * reports with the heading asked for.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "bot/bot_finger.h"
#include "bot/bot_route.h"
#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "input/input_reader_base.h"
#include "support/test_world.h"

namespace {

const std::string kDown(EventKeys::GameDefaultPointerDown);
const std::string kUp(EventKeys::GameDefaultPointerUp);

// The second argument is half the size: Box({0, 0, 30}, vec3(1)) reaches from 29 to 31 along z.
engine::ColliderBounds Box(glm::vec3 centre, glm::vec3 half) { return {centre - half, centre + half}; }

// Headings are pairs of world x and z, so the y of the vector holds z. The two must not both be
// zero, as such a vector cannot be normalised.
glm::vec2 Heading(float x, float z) { return glm::normalize(glm::vec2(x, z)); }

// Compares direction and not length; a dot product above 0.999 allows about 2.5 degrees. The
// length comes first because a zero heading, which stands for waiting, cannot be normalised. A
// failed ASSERT leaves just this helper, and the calling test goes on.
void ExpectHeading(glm::vec2 actual, glm::vec2 expected) {
  ASSERT_GT(glm::length(actual), 0.5f);
  EXPECT_GT(glm::dot(glm::normalize(actual), expected), 0.999f) << actual.x << ", " << actual.y;
}

TEST(BotRoute, WinGoesForEnemiesAndCardsNearestFirstThenTheFinish) {
  LevelSurvey survey;
  survey.finishes.push_back(Box({0, 0, 30}, glm::vec3(1.0f)));
  survey.characters.push_back({{5, 0, 0}, true});
  survey.characters.push_back({{0, 0, -3}, false});  // a hostage is no target
  survey.keyCards.push_back(Box({-8, 0, 0}, glm::vec3(0.3f)));
  BotRoute route(engine::BotGoal::Win);
  const glm::vec3 start(0.0f);

  // The enemy 5 away comes before the card 8 away; the hostage is nearest at 3 and must be passed
  // over.
  ExpectHeading(route.Heading(survey, start, 0.0), Heading(1, 0));
  survey.characters.erase(survey.characters.begin());  // cut
  ExpectHeading(route.Heading(survey, start, 0.1), Heading(-1, 0));
  // Standing on the card picks it, even when its volume stays armed.
  ExpectHeading(route.Heading(survey, {-8, 0, 0.2f}, 0.2), Heading(8, 29.8f));
  // Back at the start the card is still in the survey but no longer a target, so the route has
  // remembered the pick-up. The call before this one already aimed at the finish: from (-8, 0.2)
  // to (0, 30) is (8, 29.8).
  ExpectHeading(route.Heading(survey, start, 0.3), Heading(0, 1));
}

TEST(BotRoute, BendsAroundKillZonesAndHostagesButDieWalksIn) {
  LevelSurvey survey;
  survey.finishes.push_back(Box({0, 0, 10}, glm::vec3(1.0f)));
  // Covers z from 1 to 2, right on the straight line from the player to the finish.
  survey.killZones.push_back(Box({0, 0, 1.5f}, {0.5f, 0.5f, 0.5f}));
  BotRoute win(engine::BotGoal::Win);
  const glm::vec2 around = win.Heading(survey, glm::vec3(0.0f), 0.0);
  ASSERT_GT(glm::length(around), 0.5f);
  EXPECT_GT(std::abs(around.x), 0.3f) << "turned aside from the zone ahead";
  EXPECT_GT(around.y, 0.0f) << "still towards the finish";

  LevelSurvey hostage;
  hostage.finishes = survey.finishes;
  hostage.characters.push_back({{0, 0, 1.2f}, false});
  EXPECT_GT(std::abs(win.Heading(hostage, glm::vec3(0.0f), 0.0).x), 0.3f);

  // A jump in front of the zone carries the player over it: straight on.
  LevelSurvey pit = survey;
  // Reaches from z 0.3 to 1.3, so the player meets the trigger before the zone begins at 1.
  pit.pathTriggers.push_back(Box({0, 0, 0.8f}, {5.0f, 1.0f, 0.5f}));
  ExpectHeading(win.Heading(pit, glm::vec3(0.0f), 0.0), Heading(0, 1));

  // The ground ends ahead: it turns rather than run off, and leaves fallen enemies be.
  LevelSurvey edge;
  edge.finishes = survey.finishes;
  // Only 3 away on the ground plane but 30 below, so it would be the nearest target if height were
  // left out.
  edge.characters.push_back({{0, -30, 3}, true});
  // The callback tells whether there is ground at a point. Here it is missing from z 1 onwards
  // where x lies between -1 and 1, which leaves a gap ahead with ground on either side.
  BotRoute careful(engine::BotGoal::Win, [](glm::vec3 point) { return point.z < 1.0f || std::abs(point.x) > 1.0f; });
  const glm::vec2 turned = careful.Heading(edge, glm::vec3(0.0f), 0.0);
  EXPECT_GT(std::abs(turned.x), 0.3f) << "the fallen enemy is no target and the edge is avoided";

  BotRoute die(engine::BotGoal::Die);
  ExpectHeading(die.Heading(survey, glm::vec3(0.0f), 0.0), Heading(0, 1));
}

TEST(BotRoute, DieWaitsBeforeTheEyesOfAnEnemyToBeShot) {
  LevelSurvey survey;
  survey.characters.push_back({{10, 0, 10}, true, {-1, 0, 0}});  // looks along -x
  BotRoute die(engine::BotGoal::Die);
  // The enemy looks along -x, so the place in front of its eyes has the same z and an x smaller by
  // the stand-off distance.
  const glm::vec3 spot(10.0f - BotRoute::kStandOffDistance, 0.0f, 10.0f);
  ExpectHeading(die.Heading(survey, glm::vec3(0.0f), 0.0), glm::normalize(glm::vec2(spot.x, spot.z)));
  // Being 0.2 off the spot counts as having arrived, and a zero heading means standing still.
  EXPECT_EQ(die.Heading(survey, spot + glm::vec3(0.2f, 0, 0), 1.0), glm::vec2(0.0f)) << "on the spot it waits";

  BotRoute checkpoint(engine::BotGoal::Checkpoint);
  // The enemy stays in the survey, yet with this goal the route heads for the checkpoint.
  survey.checkpoints.push_back(Box({-4, 0, 0}, glm::vec3(1.0f)));
  ExpectHeading(checkpoint.Heading(survey, glm::vec3(0.0f), 0.0), Heading(-1, 0));
}

TEST(BotRoute, AStuckPlayerTriesAroundThenSetsTheTargetAside) {
  LevelSurvey survey;
  survey.characters.push_back({{0, 0, 5}, true});   // behind a wall, say
  survey.characters.push_back({{9, 0, 0}, true});
  BotRoute route(engine::BotGoal::Win);
  // The position stays the same in each call while the time moves on, and that is what the route
  // has to recognise as being stuck.
  const glm::vec3 stuck(0.0f);
  double now = 0.0;
  ExpectHeading(route.Heading(survey, stuck, now), Heading(0, 1));
  bool detoured = false;
  bool switched = false;
  // Allows up to ten seconds at 60 calls a second and ends early once the second enemy has become
  // the target.
  for (int frame = 0; frame < 60 * 10 && !switched; ++frame) {
    now += 1.0 / 60.0;
    const glm::vec2 heading = route.Heading(survey, stuck, now);
    // Heading straight for the enemy at x 9 counts as a change of target. Anything more than about
    // 26 degrees off the first enemy counts as trying a way around it.
    if (glm::dot(heading, Heading(1, 0)) > 0.999f) {
      switched = true;
    } else if (glm::dot(heading, Heading(0, 1)) < 0.9f) {
      detoured = true;
    }
  }
  EXPECT_TRUE(detoured);
  EXPECT_TRUE(switched) << "the next target once the first gives no way";
  // Set aside only for a while.
  ExpectHeading(route.Heading(survey, stuck, now + BotRoute::kSetAsideSeconds + 1.0), Heading(0, 1));
}

// The finger against the game's own drag reader, fed by a stand-in touch area.
class BotFingerTest : public ::testing::Test {
 protected:
  // The reader is told of a touch by two named events, so the handler here translates the pointer
  // phases into them. The same two keys are written into the reader's JSON; if the sides differed,
  // no drag would begin.
  BotFingerTest() {
    world.GetInput().OnPointer.Add([](const engine::PointerEvent& e) {
      if (e.phase == engine::PointerPhase::Down) EventsManager::Instance().Send(kDown);
      if (e.phase == engine::PointerPhase::Up) EventsManager::Instance().Send(kUp);
    });
    parsed = engine::Template::Parse(
        R"({"name": "Reader", "components": [{"type": "InputReaderBase", "fields": {"_downEventKey": ")" + kDown +
            R"(", "_upEventKey": ")" + kUp + R"("}}]})",
        {"reader.json", "", nullptr});
    reader = engine::Instantiate(*parsed).GetComponent<InputReaderBase>();
    reader->Initialize();
    reader->OnDrag.Add([this](glm::vec2 drag) { drags.push_back(drag); });
    reader->OnPointerUpEvent.Add([this] { ++ups; });
  }

  testing_support::TestWorld world;
  std::shared_ptr<const engine::Template> parsed;
  InputReaderBase* reader = nullptr;
  // Has to be declared after world, because members are built in order of declaration and the
  // finger needs the world's input at once.
  BotFinger finger{world.GetInput()};
  std::vector<glm::vec2> drags;
  int ups = 0;
};

TEST_F(BotFingerTest, EveryDragPointsTheWorldHeadingOnScreen) {
  struct Case {
    const char* name;
    glm::vec2 world;
    glm::vec2 screen;  // the reader's axes: y up
  };
  const Case cases[] = {
      {"+z is up", {0, 1}, {0, 1}},
      {"+x is right", {1, 0}, {1, 0}},
      {"diagonal", {-1, -1}, glm::normalize(glm::vec2(-1, -1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drags.clear();
    ups = 0;
    // Twelve seconds are 720 frames. Asking for more than 600 drags leaves room for frames in
    // which the finger is lifted and put down again.
    for (int frame = 0; frame < 60 * 12; ++frame) {
      finger.Steer(c.world);
      world.Step();
    }
    finger.Lift();
    world.Step();
    ASSERT_GT(drags.size(), 600u);
    int steering = 0;
    for (const glm::vec2 drag : drags) {
      if (glm::length(drag) < 1.0f) continue;  // the frame the finger goes down
      ++steering;
      EXPECT_GT(glm::dot(glm::normalize(drag), c.screen), 0.999f);
    }
    EXPECT_GT(steering, 600);
    EXPECT_GE(ups, 1);
    // Finger and reader carry over from row to row, so each row ends with a frame without
    // steering.
    finger.Steer(glm::vec2(0.0f));  // the frame after a lift
    world.Step();
  }
}

TEST_F(BotFingerTest, ARunLongerThanTheScreenPutsTheFingerDownAgain) {
  for (int frame = 0; frame < 60 * 30; ++frame) {
    finger.Steer({1, 0});
    world.Step();
    const glm::vec2 at = world.GetInput().Pointer().position;
    ASSERT_GE(at.x, 0.0f);
    // The width itself is already outside, as pixel positions run from 0 to just below it.
    ASSERT_LT(at.x, static_cast<float>(world.GetInput().WindowSize().x));
  }
  EXPECT_GE(ups, 1) << "lifted before the edge";
  // Still dragging at the end, so the last lift was followed by a new touch and the steering did
  // not stop at the edge.
  EXPECT_TRUE(reader->IsDrag());
}

}  // namespace
