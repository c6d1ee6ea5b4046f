/*
 * Checks how components are found by type, base class, interface and class name, how objects are
 * found by name, and when an engine::Ref turns empty. Lookups return the first match in order, or
 * null, and those that search children or the world skip inactive objects unless passed true.
 * World searches also skip what is due for destruction, while a Ref holds on until the target is
 * really gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "scene_recorder.h"
#include "support/test_world.h"

// Registered by class name; the names are unique to this file because the
// registry is process-wide, and the namespace keeps them off the game's classes.
namespace lookup_test {

// Serves as the base in the lookups: a search for it has to accept a LookupSword as well.
class LookupWeapon : public engine::Component {
  ENGINE_TYPE(LookupWeapon)
};
class LookupSword final : public LookupWeapon {
  ENGINE_TYPE(LookupSword)
};
// Has no ENGINE_TYPE, unlike the component classes, so tests ask for it by C++ type and not by
// class name.
class IDamagedObject {
 public:
  virtual ~IDamagedObject() = default;
  virtual void TakeDamage(int amount) = 0;
};
// The interface is a second base, so a pointer to it may differ from the component's own address.
// That is why the tests cast the expected pointer before comparing.
class LookupCrate final : public engine::Component, public IDamagedObject {
  ENGINE_TYPE(LookupCrate)

 public:
  void TakeDamage(int amount) override { health -= amount; }
  int health = 10;
};

// Each entry repeats the C++ base class. The search by name relies on this link to find a
// LookupSword under "LookupWeapon".
ENGINE_DEFINE_TYPE(LookupWeapon, engine::Component)
ENGINE_DEFINE_TYPE(LookupSword, LookupWeapon)
ENGINE_DEFINE_TYPE(LookupCrate, engine::Component)

}  // namespace lookup_test

namespace {

using lookup_test::IDamagedObject;
using lookup_test::LookupCrate;
using lookup_test::LookupSword;
using lookup_test::LookupWeapon;
using scene_testing::CallLog;
using scene_testing::Recorder;

class SceneLookup : public ::testing::Test {
 protected:
  engine::World& World() { return world.GetWorld(); }
  testing_support::TestWorld world;
};

TEST_F(SceneLookup, ByTypeBaseAndInterface) {
  engine::SceneObject& object = World().CreateObject("Armory");
  LookupCrate& crate = object.AddComponent<LookupCrate>();
  LookupSword& sword = object.AddComponent<LookupSword>();
  // Added after the sword, so a lookup that preferred the exact class over the first match would
  // return the wrong one.
  LookupWeapon& plain = object.AddComponent<LookupWeapon>();

  EXPECT_EQ(object.GetComponent<LookupSword>(), &sword);
  EXPECT_EQ(object.GetComponent<LookupWeapon>(), &sword) << "first in order, a subclass counts";
  EXPECT_EQ(object.GetComponents<LookupWeapon>(), (std::vector<LookupWeapon*>{&sword, &plain}));
  IDamagedObject* damaged = object.GetComponent<IDamagedObject>();
  ASSERT_EQ(damaged, static_cast<IDamagedObject*>(&crate));
  // Health drops from 10 to 7 on the crate itself, which shows that the interface pointer leads to
  // the same object.
  damaged->TakeDamage(3);
  EXPECT_EQ(crate.health, 7);
  EXPECT_EQ(World().CreateObject("Empty").GetComponent<IDamagedObject>(), nullptr);
}

TEST_F(SceneLookup, ByRunTimeClassName) {
  engine::SceneObject& object = World().CreateObject("Armory");
  LookupCrate& crate = object.AddComponent<LookupCrate>();
  LookupSword& sword = object.AddComponent<LookupSword>();
  struct Case {
    const char* className;
    engine::Component* expected;
  };
  // The two general names at the end of the known ones fit both components, so the crate wins as
  // the first added. An unknown name gives null and is no error.
  const Case cases[] = {
      {"LookupSword", &sword},
      {"LookupWeapon", &sword},  // is-a
      {"LookupCrate", &crate},
      {"Component", &crate},
      {"Reflected", &crate},
      {"NoSuchClass", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    EXPECT_EQ(object.GetComponent(c.className), c.expected);
  }
  EXPECT_EQ(sword.Type().name, "LookupSword");
  ASSERT_NE(engine::TypeRegistry::Get().Find("LookupSword"), nullptr);
  // The registry can build an instance from the name alone, but for an abstract class it returns
  // null.
  EXPECT_TRUE(engine::TypeRegistry::Get().Create("LookupSword") != nullptr);
  EXPECT_TRUE(engine::TypeRegistry::Get().Create("Component") == nullptr) << "abstract";
}

TEST_F(SceneLookup, InChildrenTakesInactiveOnlyWhenAsked) {
  engine::SceneObject& root = World().CreateObject("Root");
  engine::SceneObject& off = World().CreateObject("Off", &root.GetTransform());
  engine::SceneObject& deep = World().CreateObject("Deep", &off.GetTransform());
  engine::SceneObject& on = World().CreateObject("On", &root.GetTransform());
  LookupSword& hidden = deep.AddComponent<LookupSword>();
  LookupSword& shown = on.AddComponent<LookupSword>();
  // Deep keeps its own flag but becomes inactive through Off, so the sword below it drops out of
  // the plain searches.
  off.SetActive(false);

  EXPECT_EQ(root.GetComponentInChildren<LookupSword>(), &shown);
  // Off was created before On, so its branch is searched to the bottom first, and the deeper sword
  // comes out ahead of the nearer one.
  EXPECT_EQ(root.GetComponentInChildren<LookupSword>(true), &hidden) << "depth first, in child order";
  EXPECT_EQ(root.GetComponentsInChildren<LookupSword>(), (std::vector<LookupSword*>{&shown}));
  EXPECT_EQ(root.GetComponentsInChildren<LookupSword>(true), (std::vector<LookupSword*>{&hidden, &shown}));
  EXPECT_EQ(off.GetComponentInChildren<LookupSword>(), nullptr) << "an inactive start finds nothing";
  // There is no crate in this tree, so even the search that takes inactive objects ends with null.
  EXPECT_EQ(root.GetComponentInChildren<IDamagedObject>(true), nullptr);
}

TEST_F(SceneLookup, InParentsStartsWithSelf) {
  engine::SceneObject& root = World().CreateObject("Root");
  engine::SceneObject& middle = World().CreateObject("Middle", &root.GetTransform());
  engine::SceneObject& leaf = World().CreateObject("Leaf", &middle.GetTransform());
  LookupCrate& top = root.AddComponent<LookupCrate>();
  // The leaf has no crate yet, so the search climbs past Middle to the root. Once the leaf has its
  // own, that one is found first.
  EXPECT_EQ(leaf.GetComponentInParent<IDamagedObject>(), static_cast<IDamagedObject*>(&top));
  LookupCrate& own = leaf.AddComponent<LookupCrate>();
  EXPECT_EQ(leaf.GetComponentInParent<LookupCrate>(), &own);
  EXPECT_EQ(middle.GetComponentInParent<LookupSword>(), nullptr);
}

TEST_F(SceneLookup, FindByNameAndType) {
  engine::SceneObject& first = World().CreateObject("Enemy");
  engine::SceneObject& second = World().CreateObject("Enemy");
  engine::SceneObject& parent = World().CreateObject("Group");
  engine::SceneObject& child = World().CreateObject("Child", &parent.GetTransform());
  LookupCrate& a = first.AddComponent<LookupCrate>();
  LookupCrate& b = second.AddComponent<LookupCrate>();
  LookupCrate& c = child.AddComponent<LookupCrate>();

  // Two objects share the name, and the one created first is returned.
  EXPECT_EQ(World().Find("Enemy"), &first);
  EXPECT_EQ(World().Find("Child"), &child);
  EXPECT_EQ(World().FindObjectsOfType<IDamagedObject>(),
            (std::vector<IDamagedObject*>{&a, &b, &c}));

  // Each step: what the world still finds.
  first.SetActive(false);
  // With the first one inactive the search falls through to its namesake; passing true brings the
  // first back.
  EXPECT_EQ(World().Find("Enemy"), &second);
  EXPECT_EQ(World().Find("Enemy", true), &first);
  EXPECT_EQ(World().FindObjectOfType<LookupCrate>(), &b);
  EXPECT_EQ(World().FindObjectOfType<LookupCrate>(true), &a);

  parent.SetActive(false);
  EXPECT_EQ(World().Find("Child"), nullptr);
  // c is left out although its own object was never switched off: the inactive parent is enough.
  EXPECT_EQ(World().FindObjectsOfType<LookupCrate>(), (std::vector<LookupCrate*>{&b}));
  EXPECT_EQ(World().FindObjectsOfType<LookupCrate>(true), (std::vector<LookupCrate*>{&a, &b, &c}));

  // Nothing is flushed after these requests, so the objects still exist, but world searches drop
  // them at once, even when passed true. Only first remains, and as it is inactive the plain
  // search for "Enemy" finds nothing.
  World().Destroy(parent);
  World().Destroy(second);
  EXPECT_EQ(World().Find("Enemy"), nullptr);
  EXPECT_EQ(World().Find("Child", true), nullptr);
  EXPECT_EQ(World().FindObjectsOfType<LookupCrate>(true), (std::vector<LookupCrate*>{&a}));
  EXPECT_EQ(engine::FindSceneObject("Enemy"), nullptr);
}

TEST_F(SceneLookup, DestroyedComponentsAreSkippedWhileTheirObjectDies) {
  // Local to the test, and so gone before the fixture's world. The flush below destroys the
  // recorders while the log still exists.
  CallLog log;
  engine::SceneObject& object = World().CreateObject("Object");
  object.AddComponent<LookupCrate>();
  std::vector<std::string> seen;
  // Components die in order; in the middle one's OnDestroy the first and the
  // dying one itself are gone, the last is not yet.
  object.AddComponent<Recorder>(log, "middle").On("OnDestroy", [&](Recorder& self) {
    // The crate was added first and is therefore already gone at this point.
    EXPECT_EQ(self.GetSceneObject().GetComponent<IDamagedObject>(), nullptr);
    for (Recorder* r : self.GetSceneObject().GetComponents<Recorder>()) seen.push_back(r->Label());
  });
  object.AddComponent<Recorder>(log, "last");
  // Before the destruction the same object still returns its first component, the crate.
  EXPECT_EQ(object.GetComponent("Component"), object.Components().front().get());
  World().Destroy(object);
  World().FlushDestroyed();
  EXPECT_EQ(seen, (std::vector<std::string>{"last"}));
}

TEST(SceneRef, EmptiesWhenTheTargetIsDestroyedAtTheEndOfTheFrame) {
  testing_support::TestWorld world;
  engine::World& w = world.GetWorld();
  engine::SceneObject& parent = w.CreateObject("Parent");
  engine::SceneObject& child = w.CreateObject("Child", &parent.GetTransform());
  LookupSword& sword = child.AddComponent<LookupSword>();
  LookupCrate& crate = parent.AddComponent<LookupCrate>();
  const engine::Ref<engine::SceneObject> parentRef(parent), childRef(child);
  const engine::Ref<LookupSword> swordRef(sword);
  // A Ref to the base class can follow a component of a derived class.
  const engine::Ref<engine::Component> crateRef(crate);
  const engine::Ref<LookupSword> empty;

  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.Get(), nullptr);
  EXPECT_EQ(swordRef.Get(), &sword);
  EXPECT_TRUE(swordRef == &sword);

  // Step 1: only the component, and only at the end of the frame.
  w.Destroy(crate);
  EXPECT_TRUE(crateRef);
  world.Step();
  EXPECT_FALSE(crateRef);
  EXPECT_TRUE(parentRef);

  // Step 2: the parent takes its child and the child's components along.
  w.Destroy(parent);
  // A Ref follows the object's life, not the request, so both stay set until the step ends the
  // frame.
  EXPECT_TRUE(childRef);
  EXPECT_TRUE(swordRef);
  world.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(swordRef);
  EXPECT_EQ(swordRef.Get(), nullptr);
}

TEST(SceneRef, ReusedSlotDoesNotRevive) {
  testing_support::TestWorld world;
  engine::World& w = world.GetWorld();
  engine::SceneObject& old = w.CreateObject("Old");
  const engine::Ref<engine::SceneObject> oldRef(old);
  // Copied now because the object will be freed before the handles are compared.
  const engine::Handle oldHandle = old.GetHandle();
  w.Destroy(old);
  world.Step();

  engine::SceneObject& fresh = w.CreateObject("Fresh");
  // An assertion, since the checks below prove nothing unless the slot is really reused. Index and
  // generation together identify an object: the index is the same again, but the new generation
  // keeps the old handle from matching the new object.
  ASSERT_EQ(fresh.GetHandle().index, oldHandle.index) << "the freed slot is taken again";
  EXPECT_NE(fresh.GetHandle().generation, oldHandle.generation);
  EXPECT_FALSE(oldRef);
  EXPECT_FALSE(engine::Object::IsAlive(oldHandle));
  EXPECT_EQ(engine::Ref<engine::SceneObject>(fresh).Get(), &fresh);
  EXPECT_FALSE(oldRef == engine::Ref<engine::SceneObject>(fresh));
}

}  // namespace
