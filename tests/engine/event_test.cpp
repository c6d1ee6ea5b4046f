/*
 * Pins down how Event treats its listeners when they are removed, added or destroyed around a
 * call, and how a Handle outlives its Object. Handlers append to a shared list or counter, so the
 * checks read both who was called and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace {

struct Recorder : engine::Object {
  // Borrowed, so the vector must outlive the recorder.
  std::vector<std::string>* calls;
  std::string name;
  Recorder(std::vector<std::string>* c, std::string n) : calls(c), name(std::move(n)) {}
  void OnValue(int v) { calls->push_back(name + ":" + std::to_string(v)); }
  void OnOther(int v) { calls->push_back(name + "/other:" + std::to_string(v)); }
};

TEST(Event, AddRemoveByOwnerAndMethodRemovesOnlyFirstMatch) {
  std::vector<std::string> calls;
  Recorder a(&calls, "a");
  engine::Event<int> event;
  event.Add(&a, &Recorder::OnValue);
  event.Add(&a, &Recorder::OnValue);
  event.Add(&a, &Recorder::OnOther);
  // Object and method must both match. Of the two equal OnValue entries one stays, hence a single
  // "a:1" below.
  event.Remove(&a, &Recorder::OnValue);
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a/other:1"}));
}

TEST(Event, InvokeWalksACopySoChangesDuringInvokeApplyNextTime) {
  std::vector<std::string> calls;
  engine::Event<> event;
  // Captured by reference because the id is known only after the first handler has been added; the
  // handler reads it when it runs.
  engine::ListenerId second = 0;
  event.Add([&] {
    calls.push_back("first");
    event.Remove(second);                          // still called this time
    event.Add([&] { calls.push_back("added"); });  // not called this time
  });
  second = event.Add([&] { calls.push_back("second"); });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, HandlersOfDestroyedOwnersAreSkippedAndDropped) {
  std::vector<std::string> calls;
  auto dying = std::make_unique<Recorder>(&calls, "dying");
  Recorder living(&calls, "living");
  engine::Event<int> event;
  event.Add(dying.get(), &Recorder::OnValue);
  // The lambda never uses the object; the second argument alone ties it to that owner's lifetime.
  event.Add([&](int v) { calls.push_back("lambda:" + std::to_string(v)); }, dying.get());
  event.Add(&living, &Recorder::OnValue);
  dying.reset();
  event.Invoke(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"living:7"}));
  EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, OneShotClearsAfterFiringIncludingHandlersAddedDuringIt) {
  int fired = 0;
  engine::Event<> event(engine::EventMode::OneShot);
  event.Add([&] {
    ++fired;
    // Adding 100 makes a wrongly surviving handler plain: fired would reach 101.
    event.Add([&] { fired += 100; });
  });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(event.Empty());
}

TEST(Object, HandleReadsEmptyAfterDestructionEvenWhenSlotIsReused) {
  auto first = std::make_unique<engine::Object>();
  engine::Handle handle = first->GetHandle();
  EXPECT_EQ(engine::Object::Resolve(handle), first.get());
  first.reset();
  auto second = std::make_unique<engine::Object>();
  // The equal index proves the slot was reused, so the null below cannot come from the index
  // alone.
  EXPECT_EQ(second->GetHandle().index, handle.index);
  EXPECT_EQ(engine::Object::Resolve(handle), nullptr);
  EXPECT_FALSE(engine::Object::IsAlive(engine::Handle{}));
}

}  // namespace
