/*
 * Checks that Input holds queued events until the world steps, then updates its own state and
 * calls the listeners one event at a time. The tests queue events, step, and compare what
 * listeners saw with what the state getters say afterwards. The last test uses an Input without a
 * world, as window bounds need no frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "support/test_world.h"

namespace {

using engine::PointerPhase;

TEST(Input, DeliversQueuedEventsInOrderInTheInputPhase) {
  testing_support::TestWorld world;
  engine::Input& input = world.GetInput();
  std::vector<std::string> seen;
  input.OnPointer.Add([&](const engine::PointerEvent& e) {
    // The state already reflects the event being delivered.
    const engine::PointerState state = input.Pointer(e.pointerId);
    seen.push_back("pointer" + std::to_string(e.pointerId) + (state.down ? " down" : " up") + " " +
                   std::to_string(static_cast<int>(state.position.x)));
  });
  input.OnKey.Add([&](const engine::KeyEvent& e) {
    seen.push_back("key " + e.key + (input.IsKeyDown(e.key) ? " held" : " free"));
  });

  input.QueuePointer(PointerPhase::Down, {10.0f, 5.0f});
  input.QueueKey("Space", true);
  // Pointer 7 goes down between events of pointer 0, the default id, to show that their states are
  // kept apart.
  input.QueuePointer(PointerPhase::Down, {300.0f, 5.0f}, 7);
  input.QueuePointer(PointerPhase::Move, {20.0f, 5.0f});
  input.QueueKey("Space", false);
  input.QueuePointer(PointerPhase::Up, {30.0f, 5.0f});
  EXPECT_TRUE(seen.empty()) << "nothing is delivered before the frame";

  world.Step();
  // Pointer and key events keep their common order instead of being grouped by kind. The Move
  // reads "down 20" because the state is the one at that event, not the final one, which is up at
  // 30.
  const std::vector<std::string> expected = {"pointer0 down 10", "key Space held", "pointer7 down 300",
                                             "pointer0 down 20", "key Space free", "pointer0 up 30"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(input.QueuedCount(), 0u);
  // No Up was queued for this id, so it stays held.
  EXPECT_TRUE(input.Pointer(7).down);
  EXPECT_FALSE(input.Pointer(0).down);
  EXPECT_EQ(input.Pointer(0).position, glm::vec2(30.0f, 5.0f));
  EXPECT_FALSE(input.Pointer(3).down) << "a pointer never seen is up";
}

TEST(Input, KeysStayDownAcrossFramesUntilReleased) {
  testing_support::TestWorld world;
  engine::Input& input = world.GetInput();
  input.QueueKey("Left Shift", true);
  world.Step();
  world.Step();
  EXPECT_TRUE(input.IsKeyDown("Left Shift"));
  // "Left" is the start of a held key's name; names must match whole.
  EXPECT_FALSE(input.IsKeyDown("Left"));
  input.QueueKey("Left Shift", false);
  world.Step();
  EXPECT_FALSE(input.IsKeyDown("Left Shift"));
}

TEST(Input, InputQueuedWhileDeliveringWaitsForTheNextFrame) {
  testing_support::TestWorld world;
  engine::Input& input = world.GetInput();
  int delivered = 0;
  input.OnPointer.Add([&](const engine::PointerEvent& e) {
    ++delivered;
    // The Up is queued from inside delivery. If it were handled in the same frame, the first step
    // would count 2 and leave the pointer up.
    if (e.phase == PointerPhase::Down) input.QueuePointer(PointerPhase::Up, e.position);
  });
  input.QueuePointer(PointerPhase::Down, {1.0f, 1.0f});
  world.Step();
  EXPECT_EQ(delivered, 1);
  EXPECT_TRUE(input.Pointer().down);
  world.Step();
  EXPECT_EQ(delivered, 2);
  EXPECT_FALSE(input.Pointer().down);
}

TEST(Input, WindowBounds) {
  engine::Input input;
  EXPECT_EQ(input.WindowSize(), engine::Input::kDefaultWindowSize);
  struct Case {
    glm::vec2 position;
    bool inside;
  };
  // The low edges belong to the window and the high edges do not: 0 is inside, 719.9 is inside,
  // 720 and 1280 are outside.
  const Case cases[] = {
      {{0.0f, 0.0f}, true},     {{719.9f, 1279.9f}, true}, {{720.0f, 10.0f}, false},
      {{10.0f, 1280.0f}, false}, {{-0.5f, 10.0f}, false},  {{10.0f, -1.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position.x << "," << c.position.y);
    EXPECT_EQ(input.InsideWindow(c.position), c.inside);
  }
  input.SetWindowSize({1280, 720});
  // An x of 1000 is past the default width but within the new 1280, so the new size must be in
  // use.
  EXPECT_TRUE(input.InsideWindow({1000.0f, 10.0f}));
}

}  // namespace
