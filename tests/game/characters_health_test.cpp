/*
 * Checks how health is taken away, how a death is announced and what a blast does to the things
 * around it. The Health fixture starts one hostage and writes its change and kill events into one
 * list, so that their order can be compared. The Explosion tests place crates around a trigger
 * volume and step the world, because the volume learns of them through physics before the destroy
 * event is raised.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/health/explosive_damage.h"
#include "characters/health/i_destroyable.h"
#include "characters_fixture.h"

namespace characters_testing {
namespace {

class Health : public CharactersTest {
 protected:
  Health() {
    f = Build<HostageCharacter>("Hostage", {0, 2, 0});
    f.character->Initialize();
    // Added after Initialize, so the list holds nothing from start-up. The value is cut to a whole
    // number, which makes 6.0 read "changed 6".
    f.health->OnHealthChanged.Add([this](float value) { events.push_back("changed " + std::to_string(int(value))); });
    f.health->OnKilled.Add([this] { events.push_back("killed"); });
    world_.Step(2);
    f.ragdoll->SetSimulated(true);  // so pushes show as velocity
  }
  glm::vec3 BoneVelocity() { return f.ragdoll->Bones().front()->Velocity(); }

  Figure f;
  std::vector<std::string> events;
};

// The hostage starts with 10: a blow of 4 leaves 6, and a blow of 6 leaves exactly 0, which
// already counts as dead.
TEST_F(Health, DamageEqualToWhatIsLeftKillsAndThenAnnounces) {
  DamageInfo blow;
  blow.Damage = 4.0f;
  EXPECT_TRUE(f.health->TryDamage(blow));
  EXPECT_TRUE(f.character->IsAlive());
  blow.Damage = 6.0f;
  blow.ForceDirection = {0, 0, 1};
  blow.ForceMultiplier = 3.0f;
  EXPECT_TRUE(f.health->TryDamage(blow));
  EXPECT_EQ(events, (std::vector<std::string>{"changed 6", "changed 0", "killed"}));
  EXPECT_EQ(f.health->KilledType(), CharacterKillType::HealthEnd);
  EXPECT_GT(BoneVelocity().z, 0.5f) << "the death push";
  EXPECT_FLOAT_EQ(f.health->LastDamageInfo().Damage, 6.0f);

  EXPECT_FALSE(f.health->TryDamage(blow)) << "the dead take no damage";
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(Health, ForcedKillsSubtractWhatIsLeftAndKeepTheirType) {
  struct Case {
    const char* name;
    CharacterKillType type;
    // Whether the force in the damage info reaches the bones; a splat leaves them still.
    bool pushes;
  };
  for (const Case& c : {Case{"ragdoll", CharacterKillType::Ragdoll, true}, Case{"splat", CharacterKillType::Splat, false},
                        Case{"cutting", CharacterKillType::Cutting, true}}) {
    SCOPED_TRACE(c.name);
    Figure g = Build<HostageCharacter>(c.name, {5, 2, 0});
    g.character->Initialize();
    // Differs from both the starting health and the requested damage of 1, so the 25 recorded
    // below can only be what was left.
    g.health->SetCurrentHealth(25.0f);
    world_.Step(2);
    g.ragdoll->SetSimulated(true);
    DamageInfo push;
    push.Damage = 1.0f;
    push.ForceDirection = {1, 0, 0};
    push.ForceMultiplier = 4.0f;
    g.health->ForceKill(c.type, push);
    EXPECT_FLOAT_EQ(g.health->CurrentHealth(), 0.0f);
    EXPECT_FLOAT_EQ(g.health->LastDamageInfo().Damage, 25.0f);
    EXPECT_EQ(g.health->KilledType(), c.type);
    EXPECT_EQ(g.ragdoll->Bones().front()->Velocity().x > 0.5f, c.pushes);
    // The three hostages stand on the same spot, so each is switched off before the next one is
    // built.
    g.root->SetActive(false);
  }
}

TEST_F(Health, ForceKillOfTheDeadOnlyChangesTheType) {
  f.health->ForceKill(CharacterKillType::Ragdoll);
  // Drops what the first kill announced, leaving only what the second call might add.
  events.clear();
  f.health->ForceKill(CharacterKillType::Splat);
  EXPECT_EQ(f.health->KilledType(), CharacterKillType::Splat);
  EXPECT_TRUE(events.empty());
}

// The value goes in through the health component and is read back at both ends, over the slicer
// reference that Build sets.
TEST_F(Health, DelayBetweenSlicesIsTheSlicersMinimumDelay) {
  f.health->SetDelayBetweenSlices(0.25f);
  EXPECT_FLOAT_EQ(f.slicer->MinimumDelay(), 0.25f);
  EXPECT_FLOAT_EQ(f.health->DelayBetweenSlices(), 0.25f);
}

// A bomb: destroys itself on demand, announcing it first.
class Bomb : public engine::Component, public IDestroyable {};

class Explosion : public CharactersTest {
 protected:
  engine::SceneObject& Crate(const std::string& name, glm::vec3 at) {
    engine::SceneObject& crate = Object(name, at);
    // Kinematic, so a crate stays in mid-air where it is put and moves only when the test moves
    // it.
    crate.AddComponent<engine::Rigidbody>().SetKinematic(true);
    crate.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    crate.AddComponent<HealthComponent>().Initialize();
    return crate;
  }
};

TEST_F(Explosion, DamagesWhatIsInsideTheVolumeWhenItsObjectIsAboutToGo) {
  engine::SceneObject& bomb = Object("Bomb", {0, 10, 0});
  auto& volume = bomb.AddComponent<engine::SphereCollider>();
  volume.SetRadius(3.0f);
  volume.SetTrigger(true);
  Bomb& destroyable = bomb.AddComponent<Bomb>();
  auto& explosive = bomb.AddComponent<ExplosiveDamage>();
  DamageInfo damage;
  damage.Damage = 4.0f;
  SetField(explosive, "_damageInfo", damage);

  // Near and Gone are each 1 away from the bomb, inside the radius of 3, and Passer is 20 away,
  // which makes two tracked.
  engine::SceneObject& near = Crate("Near", {1, 10, 0});
  engine::SceneObject& passer = Crate("Passer", {20, 10, 0});
  engine::SceneObject& gone = Crate("Gone", {0, 11, 0});
  world_.Step(3);
  EXPECT_EQ(explosive.TrackedCount(), 2u);

  // In and out again before the blast: untouched.
  passer.GetTransform().SetPosition({2, 10, 0});
  // The steps let physics report the entry, and the next two the exit. Without them the volume
  // would never notice the visit.
  world_.Step(2);
  passer.GetTransform().SetPosition({20, 10, 0});
  world_.Step(2);
  // A tracked crate disappears before the blast, which then has to get by without it.
  engine::Destroy(gone);
  world_.Step();

  destroyable.OnShouldDestroy.Invoke();
  EXPECT_FLOAT_EQ(near.GetComponent<HealthComponent>()->CurrentHealth(), HealthComponent::kDefaultStartHealth - 4.0f);
  EXPECT_FLOAT_EQ(passer.GetComponent<HealthComponent>()->CurrentHealth(), HealthComponent::kDefaultStartHealth);
  // The crate at (1, 10, 0) minus the bomb at (0, 10, 0) gives (1, 0, 0).
  const glm::vec3 push = near.GetComponent<HealthComponent>()->LastDamageInfo().ForceDirection;
  EXPECT_NEAR(glm::distance(push, glm::vec3(1, 0, 0)), 0.0f, 1e-4f) << "away from the centre, not normalised";
}

}  // namespace
}  // namespace characters_testing
