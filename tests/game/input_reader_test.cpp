/*
 * Drives an input reader with queued pointer events and compares the drags it reports. A step
 * delivers the queued events, the fixture's listener turns down and up into bus keys, and the
 * reader, subscribed to those keys by Initialize, reports one drag per frame while the finger is
 * down. A drag is the finger's offset from an anchor that starts where the finger went down and
 * then closes part of the gap each frame. Window y grows downwards and drag y upwards, so expected
 * values flip the sign.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "input/input_reader_base.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

// Kept as std::string so that the keys can be joined into the template text with +.
const std::string kDown(EventKeys::GameDefaultPointerDown);
const std::string kUp(EventKeys::GameDefaultPointerUp);

// A reader as authored, plus a stand-in for the touch area that turns pointer
// events into bus sends during the input phase, as the interface does.
class InputReaderTest : public ::testing::Test {
 protected:
  InputReaderTest() {
    world.GetInput().OnPointer.Add([this](const engine::PointerEvent& e) {
      if (!touchAreaEnabled) return;
      if (e.phase == engine::PointerPhase::Down) EventsManager::Instance().Send(kDown);
      if (e.phase == engine::PointerPhase::Up) EventsManager::Instance().Send(kUp);
    });
  }

  // Returns a reader that is not yet listening; the test calls Initialize itself. Readers made in
  // one test all report into the same drags and events lists.
  InputReaderBase& MakeReader(float coefficient = InputReaderBase::kDefaultCoefficientOfConvergence) {
    parsed = engine::Template::Parse(
        R"({"name": "Reader", "components": [{"type": "InputReaderBase", "fields": {)"
        R"("_downEventKey": ")" + kDown + R"(", "_upEventKey": ")" + kUp +
            R"(", "_coefficientOfConvergence": )" + std::to_string(coefficient) + "}}]}",
        {"reader.json", "", nullptr});
    InputReaderBase& reader = *engine::Instantiate(*parsed).GetComponent<InputReaderBase>();
    reader.OnDrag.Add([this](glm::vec2 drag) { drags.push_back(drag); });
    reader.OnPointerDownEvent.Add([this] { events.push_back("down"); });
    reader.OnPointerUpEvent.Add([this] { events.push_back("up"); });
    return reader;
  }

  // Only queues the event; nothing reaches the reader before the next world.Step().
  void Pointer(engine::PointerPhase phase, glm::vec2 windowPosition, int id = 0) {
    world.GetInput().QueuePointer(phase, windowPosition, id);
  }

  testing_support::TestWorld world;
  std::shared_ptr<const engine::Template> parsed;
  std::vector<glm::vec2> drags;
  std::vector<std::string> events;
  // Turned off when a test sends the bus keys by hand and pointer events should add none of their
  // own.
  bool touchAreaEnabled = true;
};

void ExpectDrags(const std::vector<glm::vec2>& actual, const std::vector<glm::vec2>& expected) {
  // Stops here when the counts differ, so the loop never reads past the end of the shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f);
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f);
  }
}

TEST_F(InputReaderTest, DragsFollowTheFingerFromATrailingAnchor) {
  struct Case {
    const char* name;
    float coefficient;
    // Where the finger is moved before each frame after the one it goes down in; none: it rests.
    std::vector<std::optional<glm::vec2>> moves;  // window pixels
    // One entry longer than moves: the frame in which the finger goes down gives a drag of zero.
    std::vector<glm::vec2> expected;              // one drag per frame, screen pixels (y up)
  };
  const float k = InputReaderBase::kDefaultCoefficientOfConvergence;
  const std::nullopt_t rest = std::nullopt;
  // With a factor of 0.5 and the finger down at x 100: at 110 the drag is 10 and the anchor moves
  // to 105; at 120 the drag is 15 and the anchor moves to 112.5; at rest the drag is 7.5. A factor
  // of 3 taken as it is would throw the anchor past the finger and turn the next drag negative, so
  // it counts as 1 and the next drag is 0.
  const Case cases[] = {
      {"held still", k, {rest, rest}, {{0, 0}, {0, 0}, {0, 0}}},
      {"jumps 100 right then rests: each frame 1.25% shorter",
       k,
       {glm::vec2(200, 500), rest, rest},
       {{0, 0}, {100, 0}, {100 * (1 - k), 0}, {100 * (1 - k) * (1 - k), 0}}},
      {"up the window is up the screen", k, {glm::vec2(100, 460)}, {{0, 0}, {0, 40}}},
      {"keeps steering while moving",
       0.5f,
       {glm::vec2(110, 500), glm::vec2(120, 500), rest},
       {{0, 0}, {10, 0}, {15, 0}, {7.5f, 0}}},
      {"a factor above 1 acts as 1", 3.0f, {glm::vec2(130, 500), rest}, {{0, 0}, {30, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is shared by all cases, and the frame that ends a case may still have added to it.
    drags.clear();
    InputReaderBase& reader = MakeReader(c.coefficient);
    reader.Initialize();
    // The down notification and the first drag fall in the same frame.
    Pointer(engine::PointerPhase::Down, {100, 500});
    world.Step();
    for (const std::optional<glm::vec2>& move : c.moves) {
      if (move) Pointer(engine::PointerPhase::Move, *move);
      world.Step();
    }
    ExpectDrags(drags, c.expected);
    Pointer(engine::PointerPhase::Up, {0, 0});
    world.Step();
    // The old reader stays in the world, so without this it would answer the next case's keys as
    // well and add its drags to the same list.
    reader.Dispose();
  }
}

TEST_F(InputReaderTest, DownAndUpKeysDriveTheDragState) {
  InputReaderBase& reader = MakeReader();
  reader.Initialize();
  // From here on only the keys sent below count. The bus calls its handlers at once, so the drag
  // state can be checked without a step.
  touchAreaEnabled = false;
  EventsManager& bus = EventsManager::Instance();

  bus.Send(kUp);
  EXPECT_EQ(events, std::vector<std::string>{"up"}) << "an up without a down still tells";
  bus.Send(EventKeys::GameFlightPointerDown);
  bus.Send("game/defaultpointerdown");
  world.Step();
  EXPECT_FALSE(reader.IsDrag()) << "other keys, and keys in another case, are ignored";
  EXPECT_TRUE(drags.empty());

  bus.Send(kDown);
  EXPECT_TRUE(reader.IsDrag());
  // Two frames with the finger down give exactly two drags; the same two frames after the up key
  // add none.
  world.Step(2);
  EXPECT_EQ(drags.size(), 2u);
  bus.Send(kUp);
  EXPECT_FALSE(reader.IsDrag());
  world.Step(2);
  EXPECT_EQ(drags.size(), 2u);
  EXPECT_EQ(events, (std::vector<std::string>{"up", "down", "up"}));
}

TEST_F(InputReaderTest, DisposeEndsTheDragSilentlyAndUnsubscribes) {
  InputReaderBase& reader = MakeReader();
  reader.Initialize();
  EXPECT_EQ(EventsManager::Instance().HandlersCount(kDown), 1u);
  Pointer(engine::PointerPhase::Down, {100, 500});
  world.Step();
  ASSERT_TRUE(reader.IsDrag());

  reader.Dispose();
  EXPECT_FALSE(reader.IsDrag());
  EXPECT_EQ(EventsManager::Instance().HandlersCount(kDown), 0u);
  EXPECT_EQ(EventsManager::Instance().HandlersCount(kUp), 0u);
  // The touch area still sends its keys for the events below. The closing Down would start a new
  // drag if the reader were still subscribed.
  const size_t dragsBefore = drags.size();
  Pointer(engine::PointerPhase::Move, {150, 500});
  Pointer(engine::PointerPhase::Up, {150, 500});
  Pointer(engine::PointerPhase::Down, {150, 500});
  world.Step(3);
  EXPECT_EQ(drags.size(), dragsBefore);
  EXPECT_EQ(events, std::vector<std::string>{"down"}) << "no up event from Dispose, nothing after it";

  reader.Initialize();
  EventsManager::Instance().Send(kDown);
  EXPECT_TRUE(reader.IsDrag()) << "subscribed again";
}

TEST_F(InputReaderTest, FollowsTheFingerThatWentDown) {
  InputReaderBase& reader = MakeReader();
  reader.Initialize();
  // Pointer 0 moves in both frames and must not matter. Finger 2 goes from y 500 to 420, which is
  // 80 up the screen; following pointer 0 would give other values.
  Pointer(engine::PointerPhase::Move, {600, 600}, 0);  // the mouse, not pressed
  Pointer(engine::PointerPhase::Down, {100, 500}, 2);
  world.Step();
  Pointer(engine::PointerPhase::Move, {700, 700}, 0);
  Pointer(engine::PointerPhase::Move, {100, 420}, 2);
  world.Step();
  ExpectDrags(drags, {{0, 0}, {0, 80}});
}

TEST_F(InputReaderTest, WithoutAnInputServiceThePointerReadsAsZero) {
  // Removed before the reader is made, so Initialize finds no service and logs its one error.
  world.GetEngine().SetService<engine::Input>(nullptr);
  InputReaderBase& reader = MakeReader();
  {
    testing_support::ScopedLogCapture log;
    reader.Initialize();
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("no Input service"));
  }
  // The keys travel over the bus, not through the input service, so a drag still starts; with the
  // pointer read as zero, finger and anchor coincide and the drag is zero.
  EventsManager::Instance().Send(kDown);
  world.Step();
  ExpectDrags(drags, {{0, 0}});
}

}  // namespace
