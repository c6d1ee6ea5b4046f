/*
 * Checks the object pools by taking copies, returning them and looking at which object comes back,
 * where it hangs in the scene and how often its components woke. A template's first use creates a
 * pool object named after it under PoolManager, which holds an own copy of the template beside the
 * stored ones. A returned copy is switched off and parented there until a later take hands it out
 * again. Destruction is carried out when a frame ends, so tests about it step the world between
 * destroying and checking. The fixture builds a new world and clears the wake counters for each
 * test.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "core/utils/pool_utils.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "presentation/pools/pool_manager.h"
#include "support/log_capture.h"
#include "support/test_world.h"

// Counts wake-ups, so a test can tell whether a pooled copy woke while stored.
class PoolProbe : public engine::Component {
  ENGINE_TYPE(PoolProbe)

 public:
  // Shared by all probes in the process, so the counts would run on from test to test if the
  // fixture did not reset them.
  static inline int awakes = 0;
  static inline int enables = 0;

 protected:
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
};
// Gives the component the type name by which the JSON template in the last test asks for it.
ENGINE_DEFINE_TYPE(PoolProbe, engine::Component)

class OtherPoolProbe : public engine::Component {
  ENGINE_TYPE(OtherPoolProbe)
};
// Has no behaviour of its own; its presence shows which of two templates with the same name a copy
// was made from.
ENGINE_DEFINE_TYPE(OtherPoolProbe, engine::Component)

namespace {

class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    PoolProbe::awakes = 0;
    PoolProbe::enables = 0;
  }

  engine::World& World() { return world.GetWorld(); }
  PoolManager& Pools() { return PoolManager::Instance(); }

  // An authored object to copy, the way a scene holds effect and bullet sources.
  engine::SceneObject& MakeTemplate(const std::string& name) {
    // The authored object stays active in the scene and wakes like its copies, so it accounts for
    // one wake-up in the counts.
    engine::SceneObject& object = World().CreateObject(name);
    object.AddComponent<PoolProbe>();
    return object;
  }

  static std::string ParentName(const engine::SceneObject& object) {
    const engine::Transform* parent = object.GetTransform().Parent();
    return parent ? parent->GetSceneObject().Name() : "";
  }

  // Two names that are easy to mix up: world runs frames, while World() is the engine world inside
  // it that creates, finds and destroys objects.
  testing_support::TestWorld world;
};

TEST_F(PoolTest, TakeReturnTakeWalksTheCopyThroughItsStates) {
  engine::SceneObject& bullet = MakeTemplate("Bullet");

  // The copy bears the plain template name, without the "(Clone)" that Instantiate adds, and hangs
  // under no parent.
  engine::SceneObject* first = Pools().GetFromPool(bullet);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, &bullet);
  EXPECT_EQ(first->Name(), "Bullet");
  EXPECT_TRUE(first->ActiveInHierarchy());
  EXPECT_EQ(first->GetTransform().Parent(), nullptr);
  ASSERT_NE(first->GetComponent<PoolProbe>(), nullptr);

  Pools().ReturnToPool(first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(ParentName(*first), "BulletPool");
  engine::SceneObject* pool = World().Find("BulletPool", true);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(ParentName(*pool), "PoolManager");

  // Counted while the copy is stored; if the next take built a new object, the number would rise.
  const size_t objects = World().ObjectCount();
  EXPECT_EQ(Pools().GetFromPool(bullet), first);
  EXPECT_EQ(World().ObjectCount(), objects) << "a stored copy is reused, not a new one made";
  EXPECT_TRUE(first->ActiveInHierarchy());

  // The first copy is still out, so the pool is empty and has to make another.
  engine::SceneObject* second = Pools().GetFromPool(bullet);
  EXPECT_NE(second, first) << "nothing stored: a new copy";
}

TEST_F(PoolTest, ReturnsFillTheFirstEmptySlot) {
  engine::SceneObject& coin = MakeTemplate("Coin");
  engine::SceneObject* a = Pools().GetFromPool(coin);
  engine::SceneObject* b = Pools().GetFromPool(coin);
  Pools().ReturnToPool(a);
  // Now a lies in slot 0 and b in slot 1. Taking a next rules out last in, first out. Returning a
  // and getting it again before b rules out a queue, which would have put it behind b.
  Pools().ReturnToPool(b);
  EXPECT_EQ(Pools().GetFromPool(coin), a);  // leaves slot 0 empty
  Pools().ReturnToPool(a);                  // back into slot 0, ahead of b
  EXPECT_EQ(Pools().GetFromPool(coin), a);
  EXPECT_EQ(Pools().GetFromPool(coin), b);
}

TEST_F(PoolTest, PlacementOfEachOverload) {
  engine::SceneObject& hit = MakeTemplate("Hit");
  engine::SceneObject& holder = World().CreateObject("Holder");
  // Moved and turned so that a mix-up of local and world space shows: a copy left at local zero
  // under this parent would read (5, 0, 0) in the world instead of the origin.
  holder.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  holder.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  const glm::vec3 at{1.0f, 2.0f, 3.0f};
  const glm::quat turned = glm::quat(glm::radians(glm::vec3(0.0f, 45.0f, 0.0f)));

  struct Case {
    const char* name;
    engine::SceneObject* taken;
    glm::vec3 worldPosition;
    glm::quat worldRotation;
    engine::Transform* parent;
  };
  // The quaternion constructor takes w first, so this is the identity, no rotation.
  const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
  engine::Transform* holderTransform = &holder.GetTransform();
  // The takes run while the table is being built and nothing is returned, so the four rows hold
  // four different copies.
  const Case cases[] = {
      {"template only", Pools().GetFromPool(hit), glm::vec3(0.0f), none, nullptr},
      {"parent", Pools().GetFromPool(hit, holderTransform), glm::vec3(0.0f), none, holderTransform},
      {"position", Pools().GetFromPool(hit, at), at, none, nullptr},
      {"position, rotation, parent", Pools().GetFromPool(hit, at, turned, holderTransform), at, turned,
       holderTransform},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.taken, nullptr);
    const engine::Transform& t = c.taken->GetTransform();
    EXPECT_EQ(t.Parent(), c.parent);
    EXPECT_NEAR(glm::distance(t.Position(), c.worldPosition), 0.0f, 1e-4f) << "world pose survives the parenting";
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared: 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), c.worldRotation)), 1.0f, 1e-4f);
  }
}

TEST_F(PoolTest, EachTemplateHasItsOwnPoolWhateverItsName) {
  engine::SceneObject& bullet = MakeTemplate("Bullet");
  engine::SceneObject& coin = MakeTemplate("Coin");
  engine::SceneObject* fromBullet = Pools().GetFromPool(bullet);
  Pools().ReturnToPool(fromBullet);
  // The bullet copy is stored and free at this point, so a pool shared by both templates would
  // have handed it out here.
  EXPECT_NE(Pools().GetFromPool(coin), fromBullet) << "different names, different pools";
  EXPECT_NE(World().Find("CoinPool", true), nullptr);

  // Same name, other content: its own pool, its own copies.
  engine::SceneObject& rocket = World().CreateObject("Bullet");
  rocket.AddComponent<OtherPoolProbe>();
  engine::SceneObject* fromRocket = Pools().GetFromPool(rocket);
  ASSERT_NE(fromRocket, nullptr);
  // Again the bullet copy is waiting, now under the same name, so a pool looked up by name alone
  // would fail here.
  EXPECT_NE(fromRocket, fromBullet);
  EXPECT_EQ(fromRocket->GetComponent<PoolProbe>(), nullptr);
  EXPECT_NE(fromRocket->GetComponent<OtherPoolProbe>(), nullptr);

  // Each copy goes home to the pool it came from.
  Pools().ReturnToPool(fromRocket);
  EXPECT_EQ(Pools().GetFromPool(bullet), fromBullet);
  EXPECT_EQ(Pools().GetFromPool(rocket), fromRocket);
  // Returned in one order and taken in the other. If both shared slots, the rocket would receive
  // the bullet's copy, which went back first.
  Pools().ReturnToPool(fromBullet);
  Pools().ReturnToPool(fromRocket);
  EXPECT_EQ(Pools().GetFromPool(rocket), fromRocket);
  EXPECT_EQ(Pools().GetFromPool(bullet), fromBullet);
}

TEST_F(PoolTest, ObjectsNoPoolHandedOutGoToThePoolOfTheirBaseName) {
  engine::SceneObject& bullet = MakeTemplate("Bullet");
  // Taking and returning first creates BulletPool and fills slot 0, so the clone has a pool to
  // join and lands in slot 1.
  engine::SceneObject* taken = Pools().GetFromPool(bullet);
  Pools().ReturnToPool(taken);

  // A copy of a copy keys by the name without "(Clone)".
  engine::SceneObject& clone = engine::Instantiate(bullet);
  // An assert, because the rest depends on the suffix being there to be stripped.
  ASSERT_EQ(clone.Name(), "Bullet(Clone)");
  Pools().ReturnToPool(&clone);
  EXPECT_EQ(ParentName(clone), "BulletPool");
  EXPECT_EQ(Pools().GetFromPool(bullet), taken);
  EXPECT_EQ(Pools().GetFromPool(bullet), &clone);
}

TEST_F(PoolTest, DestroyedCopiesAreNeverHandedOut) {
  engine::SceneObject& bullet = MakeTemplate("Bullet");
  engine::SceneObject* dying = Pools().GetFromPool(bullet);
  engine::SceneObject* dead = Pools().GetFromPool(bullet);
  // Both copies are stored before they are destroyed, so the pool still has slots that refer to
  // them.
  Pools().ReturnToPool(dying);
  Pools().ReturnToPool(dead);

  World().Destroy(*dead);
  world.Step();  // carried out
  // Requested after the step, so at the next take this copy still exists and is only marked. The
  // pool must skip it as well as the empty place left by the one already gone.
  World().Destroy(*dying);  // still there until the frame ends

  engine::SceneObject* taken = Pools().GetFromPool(bullet);
  ASSERT_NE(taken, nullptr);
  EXPECT_NE(taken, dying);
  EXPECT_FALSE(taken->IsDestroyRequested());

  // Returning what is already gone does nothing.
  engine::SceneObject* returnedDead = Pools().GetFromPool(bullet);
  // Marked for destruction before it is returned, so the pool must not store it; the frame after
  // would leave a slot with nothing in it.
  World().Destroy(*returnedDead);
  Pools().ReturnToPool(returnedDead);
  Pools().ReturnToPool(nullptr);
  world.Step();
  engine::SceneObject* next = Pools().GetFromPool(bullet);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->ActiveInHierarchy());
}

TEST_F(PoolTest, ThePoolOfASceneObjectGoesWithIt) {
  engine::SceneObject& bullet = MakeTemplate("Bullet");
  engine::SceneObject* stored = PoolUtils::GetFromPool(bullet);
  engine::SceneObject* out = PoolUtils::GetFromPool(bullet);
  PoolUtils::ReturnToPool(stored);
  // References rather than raw pointers: they test false once the object is gone, where a raw
  // pointer would dangle.
  const engine::Ref<engine::SceneObject> storedRef(*stored);
  const engine::Ref<engine::SceneObject> outRef(*out);
  ASSERT_EQ(Pools().PoolsCount(), 1u);
  World().Destroy(bullet);
  world.Step(2);  // the source goes at the end of one frame, its pool at the next
  EXPECT_EQ(World().Find("BulletPool", true), nullptr);
  EXPECT_FALSE(storedRef) << "stored copies go with the pool";
  EXPECT_EQ(Pools().PoolsCount(), 0u);

  // A copy still out is destroyed when it comes home, not stored anywhere.
  ASSERT_TRUE(outRef);
  // The pool is gone, but the object is still known as a pool's copy, so no new pool is made for
  // its name. An object that never came from a pool would get one.
  PoolUtils::ReturnToPool(out);
  world.Step();
  EXPECT_FALSE(outRef);
  EXPECT_EQ(World().Find("BulletPool", true), nullptr);

  // A new template of that name gets a pool of its own.
  engine::SceneObject& successor = World().CreateObject("Bullet");
  // Different content under the old name: the copy must carry this component, so nothing of the
  // earlier pool may be reused.
  successor.AddComponent<OtherPoolProbe>();
  engine::SceneObject* made = Pools().GetFromPool(successor);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->GetComponent<OtherPoolProbe>(), nullptr);
  EXPECT_NE(World().Find("BulletPool", true), nullptr);
}

TEST_F(PoolTest, ReturningAnUnknownObjectMakesItsPool) {
  // The pool name drops the suffix: "Crate(Clone)" goes to CratePool, which does not exist yet and
  // is made on return.
  engine::SceneObject& stray = World().CreateObject("Crate(Clone)");
  stray.AddComponent<PoolProbe>();
  Pools().ReturnToPool(&stray);
  EXPECT_EQ(ParentName(stray), "CratePool");
  EXPECT_FALSE(stray.ActiveSelf());

  // The next stranger of that name joins it.
  engine::SceneObject& other = World().CreateObject("Crate");
  // Has no suffix and no components, yet shares the base name and so ends under the same parent.
  Pools().ReturnToPool(&other);
  EXPECT_EQ(other.GetTransform().Parent(), stray.GetTransform().Parent());
  engine::SceneObject* pool = World().Find("CratePool", true);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetTransform().ChildCount(), 3u) << "a copy of the first stray as template, and both strays";
  // Child 0 is the pool's own template copy. The probe on it shows it was made from the first
  // stray, since the second has none.
  EXPECT_NE(pool->GetTransform().GetChild(0).GetSceneObject().GetComponent<PoolProbe>(), nullptr);
}

TEST_F(PoolTest, ReturningTwiceStoresOnce) {
  engine::SceneObject& bullet = MakeTemplate("Bullet");
  engine::SceneObject* copy = Pools().GetFromPool(bullet);
  Pools().ReturnToPool(copy);
  {
    // The capture starts after the first return, so the one warning comes from the repeated one.
    testing_support::ScopedLogCapture log;
    Pools().ReturnToPool(copy);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("Bullet is already in BulletPool"));
  }
  EXPECT_EQ(Pools().GetFromPool(bullet), copy);
  // Had the copy been stored twice, both takes would give out the same object to two users.
  EXPECT_NE(Pools().GetFromPool(bullet), copy);
}

TEST_F(PoolTest, PrefilledCopiesAreTakenBeforeAnyIsMade) {
  engine::SceneObject& coin = MakeTemplate("Coin");
  Pools().InitializePoolForObject(coin, 3);
  engine::SceneObject* pool = World().Find("CoinPool", true);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetTransform().ChildCount(), 4u) << "its own template copy and three stored";

  const size_t objects = World().ObjectCount();
  std::vector<engine::SceneObject*> taken;
  for (int i = 0; i < 3; ++i) taken.push_back(Pools().GetFromPool(coin));
  EXPECT_EQ(World().ObjectCount(), objects);
  // The three stored copies are used up, so this take has to build one. The coin has no children,
  // so the world grows by exactly one object.
  Pools().GetFromPool(coin);
  EXPECT_EQ(World().ObjectCount(), objects + 1);
}

TEST_F(PoolTest, StoredCopiesStayAsleepUntilPlaced) {
  engine::SceneObject& bomb = MakeTemplate("Bomb");
  // The frame lets the authored object wake first, so later rises in the count come from copies.
  world.Step();
  ASSERT_EQ(PoolProbe::awakes, 1);  // the authored one

  Pools().InitializePoolForObject(bomb, 2);
  EXPECT_EQ(PoolProbe::awakes, 1) << "the template copy and stored copies must not wake";

  engine::SceneObject* taken = Pools().GetFromPool(bomb);
  EXPECT_EQ(PoolProbe::awakes, 2);
  // Read after the first take, so the reuse below must add one enable and no wake-up.
  const int enables = PoolProbe::enables;
  Pools().ReturnToPool(taken);
  Pools().GetFromPool(bomb);
  EXPECT_EQ(PoolProbe::awakes, 2) << "a reused copy wakes once in its life";
  EXPECT_EQ(PoolProbe::enables, enables + 1);
}

TEST_F(PoolTest, LoadedTemplatesArePooledLikeSceneObjects) {
  // The template is parsed from text and never stands in the scene, so unlike an authored object
  // it adds no wake-up of its own.
  const auto shot = engine::Template::Parse(
      R"({"name": "Shot", "components": [{"type": "PoolProbe"}], "children": [{"name": "Trail"}]})",
      {"shot.json", "Prefabs/Shot", nullptr});
  ASSERT_NE(shot, nullptr);

  engine::SceneObject* copy = Pools().GetFromPool(*shot, glm::vec3(0.0f, 1.0f, 0.0f));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Shot");
  EXPECT_NE(copy->GetTransform().Find("Trail"), nullptr);
  EXPECT_EQ(PoolProbe::awakes, 1) << "only the handed-out copy woke";

  Pools().ReturnToPool(copy);
  EXPECT_EQ(ParentName(*copy), "ShotPool");
  // The position argument is left out here, yet the same copy returns: the pool depends on the
  // template, not on the overload used.
  EXPECT_EQ(Pools().GetFromPool(*shot), copy);
  // A scene object's pool is gone two frames after its source is destroyed, so three frames are
  // enough to show that this one is not cleaned up for want of a source in the scene.
  world.Step(3);
  EXPECT_NE(World().Find("ShotPool", true), nullptr) << "a loaded template's pool lives on";
}

}  // namespace
