/*
 * Drives an event bus through recording receivers: each test subscribes them under string keys,
 * sends, and compares a shared log of "name:key" lines with the expected call order. HandlersCount
 * then shows which entries are left, which tells a receiver that was merely skipped from one that
 * was removed. Most expectations follow from the two phases of a send: calls run over a copy of
 * the list taken at its start, then a sweep of the live list drops one-shot entries. The tests
 * build their own bus, apart from the last, which uses the shared instance.
 */
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/event_handler_base.h"
#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

// Appends "name:key" to a shared log, then runs an optional action.
class Recorder : public IEventHandler {
 public:
  // The log is held by reference, so it must be declared before the recorders that write to it and
  // outlive them.
  Recorder(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override {
    _log.push_back(_name + ":" + eventKey);
    // Copied because the parameters arrive by reference and the tests read them after the send has
    // returned.
    lastPars = pars;
    // Runs after the log line is written, so a receiver's own entry comes before those of nested
    // sends and is still there when the action throws.
    if (action) action();
  }
  std::function<void()> action;
  std::vector<std::any> lastPars;

 private:
  std::string _name;
  std::vector<std::string>& _log;
};

// A receiver living on a scene object, the usual case in the game.
class RecordingComponent : public EventHandlerBase {
 public:
  void OnEvent(const std::string& eventKey, const std::vector<std::any>&) override {
    // Stays silent until a test has set the log, since a component made by AddComponent gets no
    // constructor arguments here.
    if (log) log->push_back(Name() + ":" + eventKey);
  }
  std::vector<std::string>* log = nullptr;
};

using Log = std::vector<std::string>;

// Duplicates are kept as separate entries: subscribing a, b, a gives three calls in that order and
// a count of 3, not 2.
TEST(EventsManagerTest, DeliversInSubscriptionOrderOncePerEntry) {
  EventsManager bus;
  Log log;
  Recorder a("a", log), b("b", log);
  bus.Subscribe("Game/Key", &a, false);
  bus.Subscribe("Game/Key", &b, false);
  bus.Subscribe("Game/Key", &a, false);

  bus.Send("Game/Key", {std::any(7)});

  EXPECT_EQ(log, (Log{"a:Game/Key", "b:Game/Key", "a:Game/Key"}));
  ASSERT_EQ(a.lastPars.size(), 1u);
  EXPECT_EQ(std::any_cast<int>(a.lastPars[0]), 7);
  EXPECT_EQ(bus.HandlersCount("Game/Key"), 3u);
}

// The first row also pins the text of the key constant, because the subscription uses the constant
// while the send uses the literal.
TEST(EventsManagerTest, KeysMatchExactly) {
  struct Case {
    const char* name;
    std::string sent;
    bool delivered;
  };
  const Case cases[] = {
      {"same key", "Game/DefaultPointerDown", true},
      {"other letter case", "game/defaultpointerdown", false},
      {"one letter upper", "Game/DefaultPointerdown", false},
      {"trailing space", "Game/DefaultPointerDown ", false},
      {"key nobody subscribed", "Game/Unknown", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventsManager bus;
    Log log;
    Recorder r("r", log);
    bus.Subscribe(EventKeys::GameDefaultPointerDown, &r, false);
    bus.Send(c.sent);
    EXPECT_EQ(log.size(), c.delivered ? 1u : 0u);
  }
}

TEST(EventsManagerTest, SubscriptionChangesDuringSendApplyFromTheNextSend) {
  EventsManager bus;
  Log log;
  Recorder a("a", log), b("b", log), c("c", log);
  bus.Subscribe("K", &a, false);
  bus.Subscribe("K", &b, false);
  // The list changes while a, its first receiver, is still being called. b is next in the copy and
  // so is still reached, whereas c exists only in the live list.
  a.action = [&] {
    bus.Unsubscribe("K", &b);
    bus.Subscribe("K", &c, false);
    a.action = nullptr;
  };

  bus.Send("K");
  EXPECT_EQ(log, (Log{"a:K", "b:K"})) << "b was removed after the copy was taken; c was added after it";

  log.clear();
  bus.Send("K");
  EXPECT_EQ(log, (Log{"a:K", "c:K"}));
}

TEST(EventsManagerTest, UnsubscribeRemovesOnlyTheFirstEntry) {
  EventsManager bus;
  Log log;
  Recorder a("a", log), b("b", log);
  bus.Subscribe("K", &a, false);
  bus.Subscribe("K", &b, false);
  bus.Subscribe("K", &a, false);

  // The list a, b, a becomes b, a. Removing the last entry instead would leave a, b, and removing
  // every match would leave b alone.
  bus.Unsubscribe("K", &a);
  bus.Send("K");
  EXPECT_EQ(log, (Log{"b:K", "a:K"}));
}

TEST(EventsManagerTest, UnsubscribeOfAMissingReceiverChangesNothing) {
  EventsManager bus;
  Log log;
  Recorder a("a", log), stranger("stranger", log);
  bus.Subscribe("K", &a, false);

  // Three ways to miss: a receiver that never subscribed, a key without subscribers, and a key
  // that differs only in letter case.
  bus.Unsubscribe("K", &stranger);
  bus.Unsubscribe("Other", &a);
  bus.Unsubscribe("k", &a);

  EXPECT_EQ(bus.HandlersCount("K"), 1u);
  bus.Send("K");
  EXPECT_EQ(log, (Log{"a:K"}));
}

TEST(EventsManagerTest, OneShotReceiverIsCalledOnceThenGone) {
  EventsManager bus;
  Log log;
  Recorder once("once", log), always("always", log);
  bus.Subscribe(EventKeys::PlayerAnimationLanding, &once, true);
  bus.Subscribe(EventKeys::PlayerAnimationLanding, &always, false);

  bus.Send(EventKeys::PlayerAnimationLanding);
  bus.Send(EventKeys::PlayerAnimationLanding);

  // Both are called in the first send; the sweep then removes the one-shot entry, so the second
  // send adds a single line.
  EXPECT_EQ(log, (Log{"once:PlayerAnimation/Landing", "always:PlayerAnimation/Landing",
                      "always:PlayerAnimation/Landing"}));
  EXPECT_EQ(bus.HandlersCount(EventKeys::PlayerAnimationLanding), 1u);
}

TEST(EventsManagerTest, OneShotSubscribedDuringASendIsSweptWithoutBeingCalled) {
  EventsManager bus;
  Log log;
  Recorder a("a", log), late("late", log);
  bus.Subscribe("K", &a, false);
  a.action = [&] {
    bus.Subscribe("K", &late, true);
    a.action = nullptr;
  };

  bus.Send("K");
  EXPECT_EQ(log, (Log{"a:K"}));
  // The late entry was not in the copy, so it was not called, but the sweep works on the live list
  // and removed it. The one entry counted is a.
  EXPECT_EQ(bus.HandlersCount("K"), 1u);

  bus.Send("K");
  EXPECT_EQ(log, (Log{"a:K", "a:K"}));
}

// The sweep removes a receiver's first entry per one-shot entry, so a receiver
// with a lasting entry and a later one-shot entry keeps only the one-shot one.
TEST(EventsManagerTest, OneShotSweepTakesTheEarliestEntryOfAReceiver) {
  EventsManager bus;
  Log log;
  Recorder a("a", log);
  bus.Subscribe("K", &a, false);
  bus.Subscribe("K", &a, true);

  // The list holds a lasting and a one-shot entry for the same receiver. Both are called, then the
  // sweep removes the lasting one because it comes first; the next send makes one call and removes
  // the other.
  bus.Send("K");
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(bus.HandlersCount("K"), 1u);

  bus.Send("K");
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(bus.HandlersCount("K"), 0u) << "the remaining entry was the one-shot one";

  Recorder b("b", log);
  bus.Subscribe("K", &b, true);
  bus.Subscribe("K", &b, true);
  bus.Send("K");
  EXPECT_EQ(bus.HandlersCount("K"), 0u) << "two one-shot entries remove both";
}

TEST(EventsManagerTest, ThrowingReceiverStopsTheSendAndSkipsTheSweep) {
  EventsManager bus;
  Log log;
  Recorder thrower("thrower", log), after("after", log), once("once", log);
  bus.Subscribe("K", &once, true);
  bus.Subscribe("K", &thrower, false);
  bus.Subscribe("K", &after, false);
  thrower.action = [] { throw std::runtime_error("receiver failed"); };

  EXPECT_THROW(bus.Send("K"), std::runtime_error);
  EXPECT_EQ(log, (Log{"once:K", "thrower:K"}));
  // The one-shot receiver had already been called, yet it keeps its entry and is called a second
  // time by the next send. That send finishes, so its sweep brings the count from 3 to 2.
  EXPECT_EQ(bus.HandlersCount("K"), 3u) << "no sweep after a throw";

  // The bus is still sound: a later send delivers to everyone.
  thrower.action = nullptr;
  log.clear();
  bus.Send("K");
  EXPECT_EQ(log, (Log{"once:K", "thrower:K", "after:K"}));
  EXPECT_EQ(bus.HandlersCount("K"), 2u);
}

TEST(EventsManagerTest, NestedSendsKeepEachLevelsReceivers) {
  EventsManager bus;
  Log log;
  Recorder outer1("o1", log), outer2("o2", log), inner1("i1", log), inner2("i2", log), inner3("i3", log);
  bus.Subscribe("Outer", &outer1, false);
  bus.Subscribe("Outer", &outer2, false);
  bus.Subscribe("Inner", &inner1, false);
  bus.Subscribe("Inner", &inner2, false);
  bus.Subscribe("Inner", &inner3, false);
  int depth = 0;
  // The counter is raised before the nested send starts, so the inner call of this action sees 1
  // and does not send "Outer" again; otherwise the recursion would not end.
  outer1.action = [&] {
    // Sends the same key again once, and another key with a longer list, from inside a send.
    if (depth++ == 0) bus.Send("Outer");
    bus.Send("Inner");
  };

  bus.Send("Outer");
  // The second o1 comes from the nested send, which runs through i1, i2, i3 and o2 before the
  // first level goes on with its own "Inner" send and its own o2. Each level must keep its place
  // while deeper sends run.
  EXPECT_EQ(log, (Log{"o1:Outer", "o1:Outer", "i1:Inner", "i2:Inner", "i3:Inner", "o2:Outer", "i1:Inner",
                      "i2:Inner", "i3:Inner", "o2:Outer"}));
}

TEST(EventsManagerTest, NullReceiverIsRefused) {
  EventsManager bus;
  testing_support::ScopedLogCapture capture;
  bus.Subscribe("K", nullptr, false);
  // The refusal is reported once, with the key in the message, and leaves no entry behind.
  EXPECT_EQ(capture.Errors(), 1);
  EXPECT_TRUE(capture.Contains("K"));
  EXPECT_EQ(bus.HandlersCount("K"), 0u);
}

TEST(EventsManagerTest, DestroyedComponentReceiverIsSkippedAndDropped) {
  testing_support::TestWorld world;
  EventsManager bus;
  Log log;
  auto& alive = world.GetWorld().CreateObject("Alive").AddComponent<RecordingComponent>();
  engine::SceneObject& doomedObject = world.GetWorld().CreateObject("Doomed");
  auto& doomed = doomedObject.AddComponent<RecordingComponent>();
  // Two receivers on one object, one lasting and one one-shot, so that both kinds of entry are
  // dead when the send comes.
  auto& doomedOnce = doomedObject.AddComponent<RecordingComponent>();
  alive.log = doomed.log = doomedOnce.log = &log;
  bus.Subscribe("K", &doomed, false);
  bus.Subscribe("K", &alive, false);
  bus.Subscribe("K", &doomedOnce, true);
  bus.Subscribe("Unsent", &doomed, false);

  engine::Destroy(doomedObject);
  world.Step();  // destruction is carried out at the end of the frame

  bus.Send("K");
  EXPECT_EQ(log, (Log{"Alive:K"}));
  EXPECT_EQ(bus.HandlersCount("K"), 1u);

  // A key that is never sent sheds its dead receivers on the next subscription.
  bus.Subscribe("Unsent", &alive, false);
  // The count would be 2 if the dead entry were still there, as no send has run for this key.
  EXPECT_EQ(bus.HandlersCount("Unsent"), 1u);
}

// An engine Object that is not a component can die at any moment, even in the
// middle of a send; its freed memory must never be touched.
class ObjectReceiver : public engine::Object, public IEventHandler {
 public:
  explicit ObjectReceiver(Log& log) : _log(log) {}
  void OnEvent(const std::string& eventKey, const std::vector<std::any>&) override { _log.push_back("object:" + eventKey); }

 private:
  Log& _log;
};

TEST(EventsManagerTest, ObjectReceiverDeletedDuringASendIsNeverCalled) {
  EventsManager bus;
  Log log;
  Recorder killer("killer", log);
  auto victim = std::make_unique<ObjectReceiver>(log);
  bus.Subscribe("K", &killer, false);
  bus.Subscribe("K", victim.get(), true);
  // Unlike Destroy, which waits for the end of the frame, the reset frees the receiver at once,
  // between its place in the copy and its turn to be called. Its entry is one-shot, so the sweep
  // meets the dead receiver as well.
  killer.action = [&] { victim.reset(); };

  bus.Send("K");
  EXPECT_EQ(log, (Log{"killer:K"}));
  EXPECT_EQ(bus.HandlersCount("K"), 1u);
}

TEST(EventsManagerTest, InstanceIsTheOneBusOfTheRun) {
  testing_support::TestWorld world;
  Log log;
  Recorder r("r", log);
  // One-shot on purpose: the send sweeps the entry, so the shared bus holds no pointer to this
  // local recorder once the test returns.
  EventsManager::Instance().Subscribe(AnimationEventKeys::PlayerThrow, &r, true);
  EventsManager::Instance().Send(AnimationEventKeys::PlayerThrow);
  EXPECT_EQ(log, (Log{"r:Player/Throw"}));
  EXPECT_EQ(&EventsManager::Instance(), &EventsManager::Instance());
}

}  // namespace
