/*
 * Drives small worlds through creation, activation, reparenting, destruction and unloading, and
 * compares the logged callbacks with exact sequences. Recorder components write "label.Callback"
 * entries to the log, and On hooks let a test act from inside a callback. Changes of activity are
 * logged at once, while destruction waits for the end of a step or a call to FlushDestroyed. Tests
 * therefore empty the log with Take before the part they want to check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "scene_recorder.h"
#include "support/test_world.h"

namespace {

using scene_testing::CallLog;
using scene_testing::Recorder;
using scene_testing::Take;
using Calls = std::vector<std::string>;

class SceneLifecycle : public ::testing::Test {
 protected:
  SceneLifecycle() {
    // One fixed step per frame once frames have a length (the first has none).
    world.GetClock().SetStep(0.02);
    world.GetTime().SetFixedDeltaTime(0.02f);
  }
  engine::World& World() { return world.GetWorld(); }
  // The name becomes the prefix in the log, as in "a.Awake", and the returned reference lets a
  // test chain On to it.
  Recorder& Add(engine::SceneObject& object, const std::string& name) {
    return object.AddComponent<Recorder>(log, name);
  }

  CallLog log;  // outlives the world, whose teardown still logs
  testing_support::TestWorld world;
};

TEST_F(SceneLifecycle, StepsRunInOrderFromCreationToDestruction) {
  engine::SceneObject& object = World().CreateObject("Hero");
  Add(object, "a");
  // Adding to an active object wakes and enables the component before the call returns; only Start
  // is left for the next step.
  EXPECT_EQ(Take(log), (Calls{"a.Awake", "a.OnEnable"}));

  world.Step();  // the first frame has no length, so no fixed step
  EXPECT_EQ(Take(log), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));

  world.Step();
  EXPECT_EQ(Take(log), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  // The second call repeats the state already set, so three calls give just one Pause and one
  // Resume.
  world.GetEngine().SetApplicationPaused(true);
  world.GetEngine().SetApplicationPaused(true);
  world.GetEngine().SetApplicationPaused(false);
  EXPECT_EQ(Take(log), (Calls{"a.Pause", "a.Resume"}));

  World().Destroy(object);
  EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
  world.Step();
  // The object still gets a full frame after the request, and its teardown comes after LateUpdate.
  EXPECT_EQ(Take(log), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  world.Step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(World().ObjectCount(), 0u);
}

TEST_F(SceneLifecycle, ComponentOnInactiveObjectWakesOnlyWhenActivated) {
  engine::SceneObject& object = World().CreateObject("Sleeper");
  // Switched off before the component is added, as adding it to an active object would wake it at
  // once. The two steps then show that waking is held back, not just late by a frame.
  object.SetActive(false);
  Add(object, "a");
  world.Step(2);
  EXPECT_TRUE(Take(log).empty());

  object.SetActive(true);
  EXPECT_EQ(Take(log), (Calls{"a.Awake", "a.OnEnable"}));
  world.Step();
  // Fixed steps come before Start in a frame, so the first has none.
  EXPECT_EQ(Take(log), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
}

// OnDisable and OnDestroy answer an earlier Awake and OnEnable. This component had neither, so the
// object goes without a single entry.
TEST_F(SceneLifecycle, NeverActivatedComponentGetsNoDestroySteps) {
  engine::SceneObject& object = World().CreateObject("Sleeper");
  object.SetActive(false);
  Add(object, "a");
  World().Destroy(object);
  world.Step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(World().ObjectCount(), 0u);
}

TEST_F(SceneLifecycle, ParentActivationReachesChildrenThatAreActiveThemselves) {
  engine::SceneObject& parent = World().CreateObject("Parent");
  engine::SceneObject& child = World().CreateObject("Child", &parent.GetTransform());
  // The chain is Parent, Child, Off. Off has its own flag cleared as well, so it needs both that
  // flag and its ancestors before it counts as active.
  engine::SceneObject& off = World().CreateObject("Off", &child.GetTransform());
  off.SetActive(false);
  Add(parent, "p");
  Add(child, "c");
  Add(off, "o");
  world.Step();
  Take(log);

  parent.SetActive(false);
  // "o" is missing because it was never enabled. The child's own flag stays set, and this is what
  // brings it back with the parent later.
  EXPECT_EQ(Take(log), (Calls{"p.OnDisable", "c.OnDisable"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());

  off.SetActive(true);  // still under an inactive parent
  EXPECT_TRUE(Take(log).empty());
  world.Step();
  EXPECT_TRUE(Take(log).empty()) << "nothing inactive is updated";

  parent.SetActive(true);
  // p and c were woken before and only get OnEnable. o is reached for the first time, so its Awake
  // comes now.
  EXPECT_EQ(Take(log), (Calls{"p.OnEnable", "c.OnEnable", "o.Awake", "o.OnEnable"}));
  world.Step();
  // o has no FixedUpdate here: its Start is still pending when the fixed step runs, while p and c
  // started in the first frame.
  EXPECT_EQ(Take(log), (Calls{"p.FixedUpdate", "c.FixedUpdate", "o.Start", "p.Update", "c.Update", "o.Update",
                              "p.LateUpdate", "c.LateUpdate", "o.LateUpdate"}));
}

TEST_F(SceneLifecycle, ReparentingUnderAnInactiveObjectDisables) {
  engine::SceneObject& hidden = World().CreateObject("Hidden");
  hidden.SetActive(false);
  engine::SceneObject& object = World().CreateObject("Object");
  Add(object, "a");
  Take(log);

  // The object's own flag is not touched; the new parent alone decides. The component was already
  // woken, so moving back to the root gives OnEnable without a second Awake.
  object.GetTransform().SetParent(&hidden.GetTransform());
  EXPECT_EQ(Take(log), (Calls{"a.OnDisable"}));
  object.GetTransform().SetParent(nullptr);
  EXPECT_EQ(Take(log), (Calls{"a.OnEnable"}));
}

TEST_F(SceneLifecycle, StartWaitsUntilTheComponentIsEnabled) {
  engine::SceneObject& object = World().CreateObject("Object");
  Recorder& a = Add(object, "a");
  // Awake and OnEnable have already run inside Add, so turning the component off now leaves only
  // Start outstanding, and it stays so through the three steps below.
  a.SetEnabled(false);
  EXPECT_EQ(Take(log), (Calls{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  EXPECT_FALSE(a.IsActiveAndEnabled());

  world.Step(3);
  EXPECT_TRUE(Take(log).empty());

  a.SetEnabled(true);
  EXPECT_EQ(Take(log), (Calls{"a.OnEnable"}));
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));

  // Start runs once, however often the component is turned off and on.
  a.SetEnabled(false);
  a.SetEnabled(true);
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"a.OnDisable", "a.OnEnable", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneLifecycle, EveryPendingStartRunsBeforeAnyUpdate) {
  engine::SceneObject& object = World().CreateObject("Object");
  // The new component joins the starts still pending, behind b, and so gets its Start and Update
  // in this same frame.
  Add(object, "a").On("Start", [&](Recorder&) { Add(object, "fromStart"); });
  Add(object, "b");
  Take(log);
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"a.Start", "fromStart.Awake", "fromStart.OnEnable", "b.Start", "fromStart.Start",
                              "a.Update", "b.Update", "fromStart.Update", "a.LateUpdate", "b.LateUpdate",
                              "fromStart.LateUpdate"}));
}

TEST_F(SceneLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  engine::SceneObject& object = World().CreateObject("Object");
  bool added = false;
  Add(object, "a").On("Update", [&](Recorder&) {
    // The hook runs in each Update, but exchange returns false only the first time, so b is added
    // once.
    if (!std::exchange(added, true)) Add(object, "b");
  });
  Take(log);

  world.Step();
  // b arrives after the frame's starts are done. It is woken at once but gets neither Update nor
  // LateUpdate until it has started in the next frame.
  EXPECT_EQ(Take(log), (Calls{"a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"a.FixedUpdate", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(SceneLifecycle, DestroyingOneComponentLeavesTheRest) {
  engine::SceneObject& object = World().CreateObject("Object");
  Recorder& a = Add(object, "a");
  Add(object, "b");
  world.Step();
  Take(log);

  World().Destroy(a);
  // Asking twice is harmless: the sequence below holds one OnDisable and one OnDestroy for a.
  World().Destroy(a);
  EXPECT_TRUE(a.IsDestroyRequested());
  EXPECT_EQ(object.GetComponent<Recorder>(), &a) << "still there until the end of the frame";
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                              "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  ASSERT_NE(object.GetComponent<Recorder>(), nullptr);
  // With a gone, the lookup moves on to the next component in order.
  EXPECT_EQ(object.GetComponent<Recorder>()->Label(), "b");
  EXPECT_EQ(object.Components().size(), 1u);
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

TEST_F(SceneLifecycle, DestroyingAnObjectDisablesTheWholeHierarchyBeforeDestroyingIt) {
  engine::SceneObject& parent = World().CreateObject("Parent");
  engine::SceneObject& child = World().CreateObject("Child", &parent.GetTransform());
  engine::SceneObject& other = World().CreateObject("Other");
  Add(parent, "p");
  Add(child, "c");
  Take(log);

  // The request marks the child too, straight away. The flush then makes two passes over the
  // hierarchy, parent first in each: every OnDisable comes before the first OnDestroy, so no
  // component is destroyed while another in the hierarchy is still enabled.
  World().Destroy(parent);
  EXPECT_TRUE(child.IsDestroyRequested());
  EXPECT_FALSE(other.IsDestroyRequested());
  EXPECT_EQ(World().Find("Child"), nullptr) << "objects on their way out are not found";
  World().FlushDestroyed();
  EXPECT_EQ(Take(log), (Calls{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(World().ObjectCount(), 1u);
  EXPECT_EQ(World().Roots(), (std::vector<engine::SceneObject*>{&other}));
}

TEST_F(SceneLifecycle, ChildMovedOutBeforeTheEndOfTheFrameSurvivesItsParent) {
  engine::SceneObject& parent = World().CreateObject("Parent");
  engine::SceneObject& child = World().CreateObject("Child", &parent.GetTransform());
  Add(child, "c");
  Take(log);

  World().Destroy(parent);
  EXPECT_TRUE(child.IsDestroyRequested());
  // The child was marked only through its parent, so leaving before the flush clears the mark. No
  // FixedUpdate follows because this is the world's first frame and has no length.
  child.GetTransform().SetParent(nullptr);
  EXPECT_FALSE(child.IsDestroyRequested());
  world.Step();
  EXPECT_EQ(Take(log), (Calls{"c.Start", "c.Update", "c.LateUpdate"}));
  EXPECT_EQ(World().Find("Child"), &child);

  World().Destroy(child);
  world.Step();
  EXPECT_EQ(World().ObjectCount(), 0u);
}

TEST(SceneDestruction, DelayedDestroyCountsScaledTime) {
  struct Case {
    const char* name;
    float timeScale;
    float delay;  // seconds, scaled
    int frames;   // of 0.02 s after the first
    bool destroyed;
  };
  // At full speed a frame adds 0.02 s: four frames give 0.08, short of 0.085, and five give 0.10.
  // At half speed a frame adds 0.01 s, so eight frames give 0.08 and nine give 0.09. The delay
  // lies between two frame sums, so rounding can't tip the result.
  const Case cases[] = {
      {"not yet due", 1.0f, 0.085f, 4, false},
      {"due", 1.0f, 0.085f, 5, true},
      {"slow motion stretches the delay", 0.5f, 0.085f, 8, false},
      {"slow motion, due", 0.5f, 0.085f, 9, true},
      {"held while time stands still", 0.0f, 0.01f, 200, false},
      {"no delay is the end of this frame", 0.0f, 0.0f, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, so neither time scale nor elapsed time carries over.
    testing_support::TestWorld fresh;
    fresh.GetClock().SetStep(0.02);
    fresh.Step();  // the first frame has no length
    fresh.GetTime().SetTimeScale(c.timeScale);
    engine::SceneObject& object = fresh.GetWorld().CreateObject("Doomed");
    const engine::Ref<engine::SceneObject> ref(object);
    fresh.GetWorld().Destroy(object, c.delay);
    fresh.Step(c.frames);
    // Without a step no frame ends, so the flush has to be called by hand.
    if (c.frames == 0) fresh.GetWorld().FlushDestroyed();
    EXPECT_EQ(!ref, c.destroyed);
  }
}

TEST_F(SceneLifecycle, DelayedDestroyResumesWhenTimeRestarts) {
  engine::SceneObject& object = World().CreateObject("Doomed");
  Recorder& a = Add(object, "a");
  // The checks go through a Ref because the plain reference dangles once the component is
  // destroyed.
  const engine::Ref<Recorder> ref(a);
  world.Step();
  world.GetTime().SetTimeScale(0.0f);
  // The 50 frames at scale zero add nothing to the delay. After that two frames give 0.04 s, still
  // under 0.05, and the third gives 0.06.
  World().Destroy(a, 0.05f);
  world.Step(50);
  EXPECT_TRUE(ref);
  world.GetTime().SetTimeScale(1.0f);
  world.Step(2);
  EXPECT_TRUE(ref);
  world.Step();
  EXPECT_FALSE(ref);
  EXPECT_NE(World().Find("Doomed"), nullptr) << "only the component was timed";
}

TEST_F(SceneLifecycle, ComponentDestroyingOthersAndItselfDuringUpdate) {
  engine::SceneObject& first = World().CreateObject("First");
  engine::SceneObject& second = World().CreateObject("Second");
  // b and c are added before a, though their object was created after First. The expected calls
  // follow the order of adding, not the order of the objects.
  Recorder& b = Add(second, "b");
  Recorder& c = Add(second, "c");
  Add(first, "a").On("Update", [&](Recorder& self) {
    World().Destroy(b);
    World().Destroy(second);
    World().Destroy(self);
    // c is already due to go with its object, so this request adds nothing to the log.
    World().Destroy(c);
  });
  world.Step();
  // Destruction is deferred, so the walk goes on untouched and the order of
  // requests is the order of destruction.
  EXPECT_EQ(Take(log), (Calls{"b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable", "a.Awake", "a.OnEnable",
                              "b.Start", "c.Start", "a.Start", "b.Update", "c.Update", "a.Update",
                              "b.LateUpdate", "c.LateUpdate", "a.LateUpdate", "b.OnDisable", "b.OnDestroy",
                              "c.OnDisable", "c.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(World().Roots(), (std::vector<engine::SceneObject*>{&first}));
  EXPECT_TRUE(first.Components().empty());
  world.Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(SceneLifecycle, OnDestroyMayDestroyAndCreateObjects) {
  engine::SceneObject& victim = World().CreateObject("Victim");
  Add(victim, "v");
  engine::SceneObject& killer = World().CreateObject("Killer");
  Add(killer, "k").On("OnDestroy", [&](Recorder&) {
    // This request is made while destroyed objects are being flushed, and the same flush still
    // carries it out. The new object is woken on the spot, which puts d's entries before v's.
    World().Destroy(victim);
    Add(World().CreateObject("Debris"), "d");
  });
  world.Step();
  Take(log);

  World().Destroy(killer);
  world.Step();
  const Calls calls = Take(log);
  // Guards the iterator arithmetic below, which would reach before the beginning of a shorter
  // list. Only the last six entries matter; those before them are the frame's ordinary calls.
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(Calls(calls.end() - 6, calls.end()),
            (Calls{"k.OnDisable", "k.OnDestroy", "d.Awake", "d.OnEnable", "v.OnDisable", "v.OnDestroy"}));
  ASSERT_EQ(World().ObjectCount(), 1u);
  EXPECT_NE(World().Find("Debris"), nullptr);
  world.Step();
  // Debris came after the frame's starts had run, so its Start falls in the next frame.
  EXPECT_EQ(Take(log)[0], "d.Start");
}

TEST(SceneDestruction, ChildCreatedUnderADyingObjectIsNotWokenUnlessMovedOut) {
  struct Case {
    const char* name;
    bool moveOut;
    Calls calls;
    size_t objectsLeft;
  };
  const Case cases[] = {
      {"dies unwoken with its parent", false, {"p.OnDisable", "p.OnDestroy"}, 0},
      {"moved out, it lives", true, {"p.OnDisable", "p.OnDestroy", "late.Awake", "late.OnEnable"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallLog log;
    testing_support::TestWorld world;
    engine::SceneObject& parent = world.GetWorld().CreateObject("Parent");
    parent.AddComponent<Recorder>(log, "p").On("OnDestroy", [&](Recorder& self) {
      // A child made under a dying parent shares its fate, so adding a component doesn't wake it.
      // Moving it to the root ends that, and Awake and OnEnable follow at once, still inside the
      // parent's OnDestroy.
      engine::SceneObject& late = world.GetWorld().CreateObject("Late", &self.GetTransform());
      late.AddComponent<Recorder>(log, "late");
      if (c.moveOut) late.GetTransform().SetParent(nullptr);
    });
    Take(log);
    world.GetWorld().Destroy(parent);
    world.GetWorld().FlushDestroyed();
    EXPECT_EQ(Take(log), c.calls);
    EXPECT_EQ(world.GetWorld().ObjectCount(), c.objectsLeft);
    EXPECT_EQ(world.GetWorld().Roots().size(), c.objectsLeft);
  }
}

TEST_F(SceneLifecycle, ComponentAddedInOnDisableOfADyingObjectIsNeverWoken) {
  engine::SceneObject& parent = World().CreateObject("Parent");
  engine::SceneObject& child = World().CreateObject("Child", &parent.GetTransform());
  Add(parent, "p");
  // Added to the parent after the parent's components were already disabled.
  Add(child, "c").On("OnDisable", [&](Recorder&) { Add(parent, "added"); });
  Take(log);
  World().Destroy(parent);
  World().FlushDestroyed();
  EXPECT_EQ(Take(log), (Calls{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(World().ObjectCount(), 0u);
  world.Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(SceneLifecycle, OnDestroyMovingAChildOutStillDestroysItAndDetachesIt) {
  engine::SceneObject& keeper = World().CreateObject("Keeper");
  engine::SceneObject& parent = World().CreateObject("Parent");
  engine::SceneObject& child = World().CreateObject("Child", &parent.GetTransform());
  Add(child, "c");
  // Moving out before the flush would save the child, but here the teardown has begun and it is
  // destroyed all the same. It also has to leave its new parent, or keeper would hold a pointer to
  // a freed child.
  Add(parent, "p").On("OnDestroy", [&](Recorder&) { child.GetTransform().SetParent(&keeper.GetTransform()); });
  Take(log);
  World().Destroy(parent);
  World().FlushDestroyed();
  EXPECT_EQ(Take(log), (Calls{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(keeper.GetTransform().ChildCount(), 0u);
  EXPECT_EQ(World().ObjectCount(), 1u);
}

TEST_F(SceneLifecycle, UnloadSceneKeepsMarkedRootsAndTheirChildren) {
  engine::SceneObject& kept = World().CreateObject("Kept");
  engine::SceneObject& keptChild = World().CreateObject("KeptChild", &kept.GetTransform());
  engine::SceneObject& viaChild = World().CreateObject("ViaChild");
  engine::SceneObject& marked = World().CreateObject("Marked", &viaChild.GetTransform());
  engine::SceneObject& level = World().CreateObject("Level");
  World().CreateObject("LevelChild", &level.GetTransform());
  World().KeepAcrossLoads(kept);
  // A mark on a child counts for its whole root. Four objects therefore stay: Kept, KeptChild,
  // ViaChild and Marked.
  World().KeepAcrossLoads(marked);  // keeps its root
  Add(keptChild, "kc");
  Add(level, "l");
  Take(log);

  World().UnloadScene();
  world.Step();
  // Only the end of the log is compared, since the step logs its ordinary calls first. That kc has
  // no entry there shows that kept objects are not disabled.
  EXPECT_EQ(Calls(log.end() - 2, log.end()), (Calls{"l.OnDisable", "l.OnDestroy"}));
  EXPECT_TRUE(kept.KeptAcrossLoads());
  EXPECT_EQ(World().ObjectCount(), 4u);
  EXPECT_EQ(World().Roots(), (std::vector<engine::SceneObject*>{&kept, &viaChild}));
  EXPECT_EQ(World().Find("LevelChild"), nullptr);
}

TEST(SceneTeardown, ObjectsSpawnedByOnDestroyAtShutdownAreNotWoken) {
  CallLog log;
  // Spawns a replacement each time it dies: at shutdown that must not go on forever.
  std::function<void(Recorder&)> respawn = [&](Recorder&) {
    engine::CreateSceneObject("Next").AddComponent<Recorder>(log, "next").On("OnDestroy", respawn);
  };
  {
    testing_support::TestWorld world;
    world.GetWorld().CreateObject("First").AddComponent<Recorder>(log, "first").On("OnDestroy", respawn);
    Take(log);
  }
  // The first object's hook does run, but its replacement is never woken and so has no OnDestroy
  // that could spawn another.
  EXPECT_EQ(log, (Calls{"first.OnDisable", "first.OnDestroy"}));
}

}  // namespace
