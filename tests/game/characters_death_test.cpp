/*
 * Checks how characters die and how their contacts reach triggers. The death tests kill a built
 * figure by a forced type, by cuts or by emptied health, then compare the events it raised with
 * the state of its animator, ragdoll and objects. The contact tests move bodies into trigger
 * volumes and look at what was heard or killed. Figures are set up first, then initialized, then
 * stepped, and kills take effect inside the call that causes them, without another step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/collision/death_collision.h"
#include "characters/player_object_info.h"
#include "characters_fixture.h"
#include "core/utils/layer_names.h"
#include "core/utils/layer_utills.h"
#include "engine/particles/particle_system.h"
#include "presentation/effects/effect_spawner.h"
#include "world/triggers/trigger_base.h"

namespace characters_testing {
namespace {

// Hears every character that enters it, and the player a second time.
class RecordingTrigger : public TriggerBase {
 public:
  void Trigger(CharacterBase& character) override { heard.push_back("Trigger(" + character.GetSceneObject().Name() + ")"); }
  void PlayerTrigger() override { heard.push_back("PlayerTrigger"); }
  std::vector<std::string> heard;
};

// Records kills as they happen. The kill type is stored from inside the event because it can
// change later: after emptied health the event sees None, while the component reads HealthEnd once
// the call has returned.
class CharacterDeath : public CharactersTest {
 protected:
  // The character's killed events and the kill type each one saw.
  void Watch(Figure& f) {
    // The handler writes to the fixture's lists through this, so Watch() has to be called before
    // the kill that a test wants to see.
    f.character->OnCharacterKilled.Add([this](CharacterBase* killed) {
      killedEvents.push_back(killed);
      typesSeen.push_back(killed->HealthComponent()->KilledType());
    });
  }

  // A particle source with a spawner, as an authored splat is.
  EffectSpawner& SplatSpawner(Figure& f) {
    // The source is a child of the character at the same position, so without ground the copy is
    // expected at the character's own height.
    engine::SceneObject& source = Object("Splat", f.root->GetTransform().Position(), &f.root->GetTransform());
    source.AddComponent<engine::ParticleSystem>();
    // Switched off, the source stays out of SpawnedSplat(), which searches by the name that source
    // and copy share.
    source.SetActive(false);
    EffectSpawner& spawner = f.root->AddComponent<EffectSpawner>();
    EffectSpawnInfo info;
    info.SourceEffect = source.GetComponent<engine::ParticleSystem>();
    SetField(spawner, "info", info);
    // Both the spawner's info and the character's link to it are set here, and the tests call this
    // before Initialize().
    SetField(*f.character, "_splatEffect", engine::Ref<EffectSpawner>(&spawner));
    return spawner;
  }

  // The live spawned copy of the splat (the source stays switched off).
  engine::ParticleSystem* SpawnedSplat() {
    for (engine::ParticleSystem* system : World().FindObjectsOfType<engine::ParticleSystem>()) {
      if (system->GetSceneObject().Name() == "Splat") return system;
    }
    // Callers assert on this result before they use it, so a splat that did not appear fails the
    // test instead of crashing it.
    return nullptr;
  }

  std::vector<CharacterBase*> killedEvents;
  std::vector<CharacterKillType> typesSeen;
};

TEST_F(CharacterDeath, RagdollSwitchesTheAnimatorOffAndTheBonesFall) {
  Figure f = Build<EnemyCharacter>("Enemy", {0, 2, 0});
  f.character->Initialize();
  Watch(f);
  world_.Step(2);
  // Taken before the kill as the reference height; a limp body has to drop at least 0.1 below it
  // in the next 20 frames.
  const float boneHeight = f.ragdoll->Bones().front()->GetTransform().Position().y;

  f.health->ForceKill(CharacterKillType::Ragdoll);
  EXPECT_EQ(killedEvents, std::vector<CharacterBase*>{f.character});
  EXPECT_EQ(typesSeen, std::vector<CharacterKillType>{CharacterKillType::Ragdoll});
  EXPECT_EQ(f.health->KilledType(), CharacterKillType::Ragdoll) << "the forced type wins over HealthEnd";
  EXPECT_FALSE(f.animator->Enabled());
  EXPECT_TRUE(f.ragdoll->IsSimulated());
  EXPECT_FALSE(f.character->IsAlive());
  world_.Step(20);
  EXPECT_LT(f.ragdoll->Bones().front()->GetTransform().Position().y, boneHeight - 0.1f);

  // Dead stays dead: no second kill sequence.
  f.health->ForceKill(CharacterKillType::Ragdoll);
  // Still the single event from the first kill.
  EXPECT_EQ(killedEvents.size(), 1u);
}

TEST_F(CharacterDeath, SplatHidesTheCharacterAndLaysItsBloodOnTheGround) {
  Ground();
  Figure f = Build<EnemyCharacter>("Enemy", {3, 0, 1});
  SplatSpawner(f);
  f.character->Initialize();
  Watch(f);
  world_.Step(2);

  f.health->ForceKill(CharacterKillType::Splat);
  // The body is hidden by switching off its root. A splat parented under that root would vanish
  // with it, so the copy has to be active in the hierarchy on its own.
  EXPECT_FALSE(f.root->ActiveSelf());
  EXPECT_EQ(killedEvents.size(), 1u);
  engine::ParticleSystem* splat = SpawnedSplat();
  ASSERT_NE(splat, nullptr);
  EXPECT_TRUE(splat->GetSceneObject().ActiveInHierarchy()) << "the splat outlives the hidden body";
  EXPECT_EQ(splat->StartColor(), f.slicer->BloodColour());
  const glm::vec3 at = splat->GetTransform().Position();
  // The blood keeps the body's x and z; its height is set to kGroundOffset so that it lies just
  // off the ground.
  EXPECT_NEAR(at.x, 3.0f, 1e-3f);
  EXPECT_NEAR(at.z, 1.0f, 1e-3f);
  EXPECT_NEAR(at.y, CharacterBase::kGroundOffset, 1e-3f);
}

TEST_F(CharacterDeath, SplatWithoutGroundStaysWhereItWasSpawned) {
  // No Ground() here, so the search for a floor finds nothing and the splat must keep its height
  // of 5.
  Figure f = Build<EnemyCharacter>("Enemy", {0, 5, 0});
  SplatSpawner(f);
  f.character->Initialize();
  world_.Step(2);
  f.health->ForceKill(CharacterKillType::Splat);
  EXPECT_FALSE(f.root->ActiveSelf());
  engine::ParticleSystem* splat = SpawnedSplat();
  ASSERT_NE(splat, nullptr);
  EXPECT_NEAR(splat->GetTransform().Position().y, 5.0f, 1e-3f);
}

TEST_F(CharacterDeath, TheSlicersDeathReportKillsByCuttingOnce) {
  Figure f = Build<EnemyCharacter>("Enemy", {0, 2, 0});
  f.slicer->SetAllowedCuts(2);
  // The cuts below come with no frame between them, so with a longer minimum delay the second
  // could be ignored.
  f.slicer->SetMinimumDelay(0.0f);
  f.character->Initialize();
  Watch(f);
  world_.Step(2);

  f.slicer->RecordCut({0, 1, 0}, {0, 1, 0});
  EXPECT_TRUE(killedEvents.empty()) << "one cut short of the allowed count";
  f.slicer->RecordCut({0, 1, 0}, {0, 1, 0});
  EXPECT_EQ(typesSeen, std::vector<CharacterKillType>{CharacterKillType::Cutting});
  EXPECT_FALSE(f.animator->Enabled()) << "the dispose lets the body go limp";
  // A cut on a body that is already dead must not raise the killed event again.
  f.slicer->RecordCut({0, 1, 0}, {0, 1, 0});
  EXPECT_EQ(killedEvents.size(), 1u);
}

TEST_F(CharacterDeath, EmptiedHealthRunsTheSequenceBeforeItIsCalledHealthEnd) {
  Figure f = Build<HostageCharacter>("Hostage", {0, 2, 0});
  f.character->Initialize();
  Watch(f);
  DamageInfo blow;
  blow.Damage = 100.0f;
  EXPECT_TRUE(f.health->TryDamage(blow));
  // Handlers of the killed event cannot tell emptied health by its type, as HealthEnd is written
  // after they have run. A forced kill, by contrast, has its type set beforehand.
  EXPECT_EQ(typesSeen, std::vector<CharacterKillType>{CharacterKillType::None});
  EXPECT_EQ(f.health->KilledType(), CharacterKillType::HealthEnd);
  // Unlike a splat, this death leaves the body in view; it just goes limp.
  EXPECT_TRUE(f.root->ActiveSelf());
  EXPECT_FALSE(f.animator->Enabled());
}

TEST_F(CharacterDeath, KilledPlayerDropsItsGroupsAndTurnsIntoAnEnemyBody) {
  Figure f = Build<PlayerCharacterThirdPerson>("Player", {0, 2, 0});
  auto* player = static_cast<PlayerCharacter*>(f.character);
  std::vector<PlayerObjectInfo> groups;
  std::vector<engine::SceneObject*> objects;
  for (PlayerObjectActivityType type :
       {PlayerObjectActivityType::IdleEffect, PlayerObjectActivityType::WeaponModelAttack,
        PlayerObjectActivityType::WeaponCircle}) {
    // The groups hang under the player's root, so the layer check at the end covers them too.
    engine::SceneObject& o = Object("Group", {0, 2, 0}, &f.root->GetTransform());
    objects.push_back(&o);
    groups.push_back({type, {engine::Ref<engine::SceneObject>(o)}});
  }
  SetField(*player, "_playerObjectInfos", groups);
  player->Initialize();
  // Switches on the idle effect and the model weapon first, so that finding them off afterwards is
  // the work of the kill.
  player->SwitchIdleEffectActivity(true);
  player->SwitchPlayerWeaponAttackType(PlayerAttackType::Model);

  f.health->ForceKill(CharacterKillType::Ragdoll);
  EXPECT_FALSE(objects[0]->ActiveSelf());
  EXPECT_FALSE(objects[1]->ActiveSelf());
  const int enemyLayer = LayerUtills::GetLayer(LayerNames::EnemyCharacter);
  // The whole body has to change layer, not just its root, so each visited object is compared and
  // named if it differs.
  f.root->VisitHierarchy(true, [&](engine::SceneObject& o) {
    EXPECT_EQ(o.Layer(), enemyLayer) << o.Name();
    return true;
  });
}

// Contacts reach triggers through entity, relay and character.
class CharacterContacts : public CharactersTest {
 protected:
  // A trigger box two units wide on each axis. The tests place it at height 20, well above the
  // figures built at height 0, so nothing is inside until a test moves it there.
  RecordingTrigger& Volume(glm::vec3 at) {
    engine::SceneObject& volume = Object("Volume", at);
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetSize({2.0f, 2.0f, 2.0f});
    box.SetTrigger(true);
    return volume.AddComponent<RecordingTrigger>();
  }
};

TEST_F(CharacterContacts, TriggersHearEveryCharacterAndThePlayerTwice) {
  RecordingTrigger& trigger = Volume({0, 20, 0});
  Figure enemy = Build<EnemyCharacter>("Enemy", {-10, 0, 0});
  Figure player = Build<PlayerCharacterThirdPerson>("Player", {10, 0, 0});
  enemy.character->Initialize();
  player.character->Initialize();
  // Lets the figures settle outside the volume, so the later move counts as an entry.
  world_.Step(2);

  enemy.root->GetTransform().SetPosition({0, 19, 0});
  world_.Step(2);
  EXPECT_EQ(trigger.heard, (std::vector<std::string>{"Trigger(Enemy)"}));

  // The enemy stays inside while the player arrives. The expected list names the player alone, so
  // a character that remains in the volume must not be reported again.
  trigger.heard.clear();
  player.root->GetTransform().SetPosition({0, 19, 0});
  world_.Step(2);
  EXPECT_EQ(trigger.heard, (std::vector<std::string>{"Trigger(Player)", "PlayerTrigger"}));
}

TEST_F(CharacterContacts, AnEntityThatMayNotSendCollisionsRoutesNothing) {
  RecordingTrigger& trigger = Volume({0, 20, 0});
  Figure enemy = Build<EnemyCharacter>("Enemy", {-10, 0, 0});
  // The same figure and the same move as the enemy's in the test above; this flag is the one
  // difference, and it silences the trigger.
  SetField(*enemy.entity, "_canSendCollisions", false);
  enemy.character->Initialize();
  world_.Step(2);
  enemy.root->GetTransform().SetPosition({0, 19, 0});
  world_.Step(2);
  EXPECT_TRUE(trigger.heard.empty());
}

TEST_F(CharacterContacts, DeathCollisionKillsCharactersAndDamageablesAsRagdolls) {
  engine::SceneObject& zone = Object("Zone", {0, 20, 0});
  auto& box = zone.AddComponent<engine::BoxCollider>();
  box.SetSize({2.0f, 2.0f, 2.0f});
  box.SetTrigger(true);
  zone.AddComponent<DeathCollision>();

  Figure enemy = Build<EnemyCharacter>("Enemy", {-10, 0, 0});
  enemy.character->Initialize();
  // A breakable: a damageable body of its own, without a character.
  engine::SceneObject& crate = Object("Crate", {10, 0, 0});
  // The crate has its own kinematic body and health but no character, so the zone has to find the
  // damageable directly.
  crate.AddComponent<engine::Rigidbody>().SetKinematic(true);
  crate.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  auto& crateHealth = crate.AddComponent<HealthComponent>();
  crateHealth.Initialize();
  // Neither damageable nor a body part: ignored.
  engine::SceneObject& stone = Object("Stone", {20, 0, 0});
  stone.AddComponent<engine::Rigidbody>().SetKinematic(true);
  stone.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  world_.Step(2);

  // All three land within the box, which reaches from 19 to 21 in height. The stone is there to
  // show that a body with nothing to kill causes no trouble.
  for (engine::SceneObject* o : {enemy.root, &crate, &stone}) o->GetTransform().SetPosition({0, 19.5f, 0});
  world_.Step(2);
  EXPECT_FALSE(enemy.character->IsAlive());
  EXPECT_EQ(enemy.health->KilledType(), CharacterKillType::Ragdoll);
  EXPECT_TRUE(enemy.ragdoll->IsSimulated());
  EXPECT_FALSE(crateHealth.IsAlive());
  // The crate has no ragdoll, yet its kill type is the same as the character's, as the zone uses
  // one type for both.
  EXPECT_EQ(crateHealth.KilledType(), CharacterKillType::Ragdoll);
}

}  // namespace
}  // namespace characters_testing
