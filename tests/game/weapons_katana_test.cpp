/*
 * Drives the katana weapons by calling their trigger callbacks directly on figures built from
 * JSON, then reads back the tracked characters, the bearer's attack flag, the spin effect, the
 * looping sound, the push given to a dying victim and the camera offset. KatanaTest gives each
 * test a player with an initialized blade, while KatanaCameraTest takes the player from a built
 * level so that the level camera takes part. A strike ends some time after the last victim is
 * gone, so tests step the world's real time to let a pending end fire or to prove that a cancelled
 * one does not.
 */
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "camera/camera_controller.h"
#include "characters/character_types.h"
#include "characters/player_character.h"
#include "characters/weapons/enemy_katana_weapon.h"
#include "characters/weapons/player_katana_weapon.h"
#include "characters/weapons/weapon_controller.h"
#include "presentation/effects/spawned_effect.h"
#include "presentation/sound/sound_manager.h"
#include "support/test_world.h"
#include "weapons_figures.h"

namespace {

using weapons_figures::Figure;
using weapons_figures::FigureJson;

constexpr int kPlayer = static_cast<int>(CharacterType::Player);
constexpr int kEnemy = static_cast<int>(CharacterType::Enemy);
constexpr int kHostage = static_cast<int>(CharacterType::Hostage);
// These two and kStrikeEnd repeat _minForce, _maxForce and _attackDurationAfterAttack from
// kKatana. Change both sides together, or the force and timing checks measure against the wrong
// numbers.
constexpr float kMinForce = 4.0f;
constexpr float kMaxForce = 6.0f;
constexpr float kStrikeEnd = 0.5f;  // seconds of real time after the last victim

// The leading comma lets the text be appended to a list that already has entries. The ids tie the
// parts together: the weapon is 21, its _spinEffect points at spawner 30, and the spawner copies
// from source 31. The reference to 1 reaches outside this text, to an id that the surrounding
// figure must supply.
const std::string kKatana = R"(,
  {"name": "Katana", "transform": {"position": [0, 1, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 1, 1]}},
    {"type": "PlayerKatanaWeapon", "id": 21, "fields": {"_character": {"ref": 1},
      "_minForce": 4, "_maxForce": 6, "_attackDurationAfterAttack": 0.5, "_attackSound": "Jump",
      "_spinEffect": {"ref": 30}, "_delayOfSpinEffectDestroy": 0.2,
      "_attackTimeScale": {"TimeScale": 0.5, "SwitchDuration": 0}, "_durationTimeScale": 0.3}}]},
  {"name": "Spin", "components": [
    {"type": "EffectSpawner", "id": 30, "fields": {"info": {"SourceEffect": {"ref": 31}, "LifeTime": 100}}}],
   "children": [{"name": "SpinSource", "components": [{"type": "ParticleSystem", "id": 31}]}]})";

class KatanaTest : public ::testing::Test {
 protected:
  // The player stands at the origin and the blade's own position is (0, 1, 0), which puts the
  // blade at (0, 1, 0) in the world; the push test counts on that point. Initialize is called by
  // hand because this figure has no WeaponController.
  KatanaTest() {
    player = figures.Make(FigureJson("PlayerCharacterThirdPerson", kPlayer, 0, "", kKatana), glm::vec3(0.0f));
    katana = player.root->GetComponentInChildren<PlayerKatanaWeapon>(true);
    katana->Initialize();
  }

  // The default attack type makes an ordinary victim, the kind that sets off a strike. Tests about
  // slicing pass their type explicitly.
  Figure Enemy(glm::vec3 position, CharacterAttackType attackType = CharacterAttackType::Default) {
    return figures.Make(FigureJson("EnemyCharacter", kEnemy, static_cast<int>(attackType)), position);
  }
  // Looping attack sounds that play on (a stopped one may still be fading out).
  static int AttackVoices() {
    // "Jump" is the clip that kKatana names as _attackSound, so the two must stay equal. The &&
    // chain binds tighter than the conditional, so a unit counts as 1 when all three conditions
    // hold.
    int count = 0;
    for (AudioSourceUnit* unit : SoundManager::Instance().Pool().Units(ClipType::Sfx)) {
      count += unit->Name() == "Jump" && unit->IsPlaying() && !unit->IsStopping() ? 1 : 0;
    }
    return count;
  }
  // Reads the flag on the player's animation rather than the weapon's own state, so it shows what
  // the blade passed on to its bearer.
  bool Striking() const { return player.animation->isAttacking; }

  // Members are built in this order and destroyed in reverse, so the world exists before the
  // figures and outlasts them. The katana pointer is borrowed from the player's hierarchy and is
  // not freed here.
  testing_support::TestWorld world;
  weapons_figures::FigureFactory figures;
  Figure player;
  PlayerKatanaWeapon* katana = nullptr;
};

TEST_F(KatanaTest, AnOrdinaryContactStrikesWithOneSpinAndOneLoopingSound) {
  Figure enemy = Enemy({1.0f, 0.0f, 1.0f});
  // The callback is called by hand, so the contact does not depend on the two colliders really
  // overlapping.
  katana->OnTriggerEnter(*enemy.body);
  EXPECT_TRUE(Striking());
  ASSERT_NE(katana->CurrentSpinEffect(), nullptr);
  EXPECT_EQ(AttackVoices(), 1);
  EXPECT_EQ(katana->CollisionCharacters().size(), 1u);
}

// The tracked count goes 1, 1, 0, 1 over body in, head in, head out, body in. The body never left
// before the count fell to 0, so entries are not counted per collider. Emptying the set schedules
// the end of the strike, and a new entry withdraws it.
TEST_F(KatanaTest, TrackingIsPerCharacterNotPerCollider) {
  Figure enemy = Enemy({1.0f, 0.0f, 1.0f});
  katana->OnTriggerEnter(*enemy.body);
  katana->OnTriggerEnter(*enemy.head);
  EXPECT_EQ(katana->CollisionCharacters().size(), 1u) << "a second collider of the same body is not a new victim";
  katana->OnTriggerExit(*enemy.head);
  EXPECT_TRUE(katana->CollisionCharacters().empty()) << "any one collider leaving releases the character";
  EXPECT_TRUE(katana->IsStrikeEndPending());
  katana->OnTriggerEnter(*enemy.body);
  EXPECT_EQ(katana->CollisionCharacters().size(), 1u) << "a later entry tracks it again";
  EXPECT_FALSE(katana->IsStrikeEndPending());
}

// The first victim leaves at 0 s and the second enters at 0.25 s, before the end due at 0.5 s. The
// strike must carry on as the same one, with a single sound, and its end must be timed afresh from
// the second victim's exit.
TEST_F(KatanaTest, ASecondEnemyCancelsThePendingEndWithoutDuplicatingTheSpin) {
  Figure first = Enemy({1.0f, 0.0f, 1.0f});
  Figure second = Enemy({-1.0f, 0.0f, 1.0f});
  katana->OnTriggerEnter(*first.body);
  katana->OnTriggerExit(*first.body);
  ASSERT_TRUE(katana->IsStrikeEndPending());
  world.StepRealSeconds(kStrikeEnd / 2.0);
  EXPECT_TRUE(Striking()) << "the spin runs on while the end is pending";

  katana->OnTriggerEnter(*second.body);
  EXPECT_FALSE(katana->IsStrikeEndPending());
  EXPECT_TRUE(Striking());
  EXPECT_NE(katana->CurrentSpinEffect(), nullptr);
  EXPECT_EQ(AttackVoices(), 1);

  // This brings the clock to 0.75 s after the first exit, past the 0.5 s at which the old end was
  // due, so a timer left running would show here.
  world.StepRealSeconds(kStrikeEnd);
  EXPECT_TRUE(Striking()) << "the cancelled end never fires";
  katana->OnTriggerExit(*second.body);
  // The extra 0.1 s steps clearly past the 0.5 s delay instead of landing on its boundary.
  world.StepRealSeconds(kStrikeEnd + 0.1);
  EXPECT_FALSE(Striking());
  EXPECT_EQ(katana->CurrentSpinEffect(), nullptr);
  EXPECT_EQ(AttackVoices(), 0);
}

TEST_F(KatanaTest, TheBladeIgnoresTheBodyOfItsOwnBearer) {
  katana->OnTriggerEnter(*player.body);
  EXPECT_TRUE(katana->CollisionCharacters().empty());
  EXPECT_FALSE(Striking());
  EXPECT_EQ(katana->CurrentSpinEffect(), nullptr);
}

TEST_F(KatanaTest, AHostagePassesThroughThePlayersBladeUntouched) {
  Figure hostage = figures.Make(FigureJson("HostageCharacter", kHostage, 0), {1.0f, 0.0f, 1.0f});
  // Comparing the counter before and after also notices a write that repeats the current value,
  // which Striking() alone could not show.
  const int writes = player.animation->attackWrites;
  katana->OnTriggerEnter(*hostage.body);
  EXPECT_TRUE(katana->CollisionCharacters().empty());
  EXPECT_EQ(player.animation->attackWrites, writes);
  EXPECT_EQ(katana->CurrentSpinEffect(), nullptr);
  // A Ragdoll kill does push a tracked ordinary enemy, so zero velocity here comes from the
  // missing tracking and not from the kind of death.
  hostage.health->ForceKill(CharacterKillType::Ragdoll);
  EXPECT_EQ(glm::length(hostage.bone->Velocity()), 0.0f) << "no push for a body the blade never tracked";
}

TEST_F(KatanaTest, ASlicingVictimStartsNoSpin) {
  for (CharacterAttackType type : {CharacterAttackType::Slicing, CharacterAttackType::SlicingInAir}) {
    Figure enemy = Enemy({1.0f, 0.0f, 1.0f}, type);
    katana->OnTriggerEnter(*enemy.body);
    EXPECT_EQ(katana->CollisionCharacters().size(), 1u) << static_cast<int>(type);
    EXPECT_FALSE(Striking()) << static_cast<int>(type);
    EXPECT_EQ(katana->CurrentSpinEffect(), nullptr) << static_cast<int>(type);
    EXPECT_EQ(AttackVoices(), 0) << static_cast<int>(type);
    // Both rounds share the fixture's blade. Without this exit the first enemy could still be
    // tracked in the second round, and the expected size of 1 would fail.
    katana->OnTriggerExit(*enemy.body);
  }
}

TEST_F(KatanaTest, OnlyOrdinaryVictimsArePushedHorizontallyAwayWithAForceInRange) {
  struct Case {
    CharacterAttackType type;
    bool pushed;
  };
  for (const Case& c : {Case{CharacterAttackType::Default, true}, Case{CharacterAttackType::Slicing, false},
                        Case{CharacterAttackType::SlicingInAir, false}}) {
    // Repeated so that the range check sees several kills of each type, not a single force value.
    for (int round = 0; round < 5; ++round) {
      Figure enemy = Enemy({2.0f, 3.0f, 0.0f}, c.type);  // above and to the right of the blade
      katana->OnTriggerEnter(*enemy.body);
      enemy.health->ForceKill(CharacterKillType::Ragdoll);
      EXPECT_TRUE(katana->CollisionCharacters().empty()) << "the dead are released";
      const glm::vec3 velocity = enemy.bone->Velocity();
      // A slicing victim is tracked and released like the others but must stay at rest, so the
      // direction and force checks below do not apply to it.
      if (!c.pushed) {
        EXPECT_EQ(glm::length(velocity), 0.0f) << static_cast<int>(c.type);
        continue;
      }
      EXPECT_NEAR(velocity.y, 0.0f, 1e-4f);
      EXPECT_GT(velocity.x, 0.0f) << "away from the blade";
      EXPECT_NEAR(velocity.z, 0.0f, 1e-4f);
      // Centre (2, 4, 0) from the blade at (0, 1, 0): the unit direction loses its vertical part.
      const glm::vec3 away = glm::normalize(glm::vec3(2.0f, 3.0f, 0.0f));
      // The vertical part is dropped without normalizing again, so the speed is the force times
      // away.x. Here away.x is 2 / sqrt(13), about 0.555: a force of 4 gives a speed of about 2.22
      // and a force of 6 about 3.33. Dividing by away.x recovers the force.
      const float force = glm::length(velocity) / away.x;
      EXPECT_GE(force, kMinForce - 1e-3f);
      EXPECT_LE(force, kMaxForce + 1e-3f);
    }
  }
}

TEST_F(KatanaTest, ADeathByOrdinaryDamageIsNotPushedByTheBlade) {
  Figure enemy = Enemy({2.0f, 0.0f, 0.0f});
  katana->OnTriggerEnter(*enemy.body);
  DamageInfo damage;
  damage.Damage = 100.0f;
  // The emptied set below shows that this damage killed the enemy. ForceKill hands over its kill
  // type with the call, whereas this path does not, and the push depends on the type known at the
  // moment of death.
  enemy.health->TryDamage(damage);
  EXPECT_TRUE(katana->CollisionCharacters().empty());
  EXPECT_EQ(glm::length(enemy.bone->Velocity()), 0.0f) << "the kill type was still None when the death was raised";
}

TEST_F(KatanaTest, DeadCharactersAreNotTracked) {
  Figure enemy = Enemy({1.0f, 0.0f, 1.0f});
  // The kill comes before the contact, so this checks the refusal on entry and not the release of
  // a character already tracked.
  enemy.health->ForceKill(CharacterKillType::Ragdoll);
  katana->OnTriggerEnter(*enemy.body);
  EXPECT_TRUE(katana->CollisionCharacters().empty());
  EXPECT_FALSE(Striking());
}

TEST_F(KatanaTest, DeactivatingWithCharactersInsideReleasesThemAllAndEndsTheStrikeOnce) {
  Figure first = Enemy({1.0f, 0.0f, 1.0f});
  Figure second = Enemy({-1.0f, 0.0f, 1.0f});
  katana->OnTriggerEnter(*first.body);
  katana->OnTriggerEnter(*second.body);
  // Two characters are inside, yet both are released together and one delayed end follows. The
  // strike goes on for its 0.5 s although the blade's object is already inactive, so the delay
  // must not depend on that object being active.
  katana->SwitchAvailability(false);
  EXPECT_FALSE(katana->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(katana->CollisionCharacters().empty());
  EXPECT_TRUE(katana->IsStrikeEndPending());
  EXPECT_TRUE(Striking());
  world.StepRealSeconds(kStrikeEnd + 0.1);
  EXPECT_FALSE(Striking());

  first.health->ForceKill(CharacterKillType::Ragdoll);
  EXPECT_EQ(glm::length(first.bone->Velocity()), 0.0f) << "a released character's death is no longer heard";
  katana->SwitchAvailability(true);
  EXPECT_TRUE(katana->GetSceneObject().ActiveSelf());
}

TEST_F(KatanaTest, TheWeaponControllerSwitchesItsBladesWithTheAttackActivity) {
  const std::string controller = R"(,
    {"type": "WeaponController", "id": 5, "fields": {"_character": {"ref": 1}, "_weapons": [{"ref": 21}]}})";
  // The fixture's player uses the same ids, so the blade is looked up under this figure's own root
  // to be sure the right one is checked.
  Figure armed = figures.Make(FigureJson("PlayerCharacterThirdPerson", kPlayer, 0, controller, kKatana), glm::vec3(0.0f));
  auto* weapons = armed.root->GetComponent<WeaponController>();
  auto* blade = armed.root->GetComponentInChildren<PlayerKatanaWeapon>(true);
  weapons->Initialize();
  // Switched off first and then on, so each check follows a call that sets the state, whatever
  // Initialize left behind.
  weapons->SwitchWeaponAvailability(false);
  EXPECT_FALSE(blade->GetSceneObject().ActiveSelf());
  weapons->SwitchWeaponAvailability(true);
  EXPECT_TRUE(blade->GetSceneObject().ActiveSelf());
}

TEST_F(KatanaTest, AnEnemyKatanaTracksButShowsNoSpinAndWaitsUnavailable) {
  // A sound and a spin effect are set up here on purpose: their absence after the contact then
  // comes from the enemy weapon's behaviour and not from missing settings.
  const std::string enemyKatana = R"(,
    {"name": "EnemyKatana", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
      {"type": "EnemyKatanaWeapon", "fields": {"_character": {"ref": 1}, "_attackSound": "Jump",
       "_spinEffect": {"ref": 30}, "_attackDurationAfterAttack": 0.5}}]},
    {"name": "Spin", "components": [
      {"type": "EffectSpawner", "id": 30, "fields": {"info": {"SourceEffect": {"ref": 31}}}}],
     "children": [{"name": "SpinSource", "components": [{"type": "ParticleSystem", "id": 31}]}]})";
  Figure enemy = figures.Make(FigureJson("EnemyCharacter", kEnemy, 0, "", enemyKatana), {3.0f, 0.0f, 0.0f});
  auto* blade = enemy.root->GetComponentInChildren<EnemyKatanaWeapon>(true);
  blade->Initialize();
  EXPECT_FALSE(blade->GetSceneObject().ActiveSelf());
  // Initialize leaves this blade inactive, so it is made available before the contact is tried.
  blade->SwitchAvailability(true);
  const int writes = enemy.animation->attackWrites;
  blade->OnTriggerEnter(*player.body);
  EXPECT_EQ(blade->CollisionCharacters().size(), 1u);
  EXPECT_EQ(enemy.animation->attackWrites, writes);
  EXPECT_EQ(blade->CurrentSpinEffect(), nullptr);
  EXPECT_EQ(AttackVoices(), 0);
}

TEST_F(KatanaTest, DisposeStopsTheStrikeAndDeactivatesTheBlade) {
  Figure enemy = Enemy({1.0f, 0.0f, 1.0f});
  katana->OnTriggerEnter(*enemy.body);
  // No time is stepped after this call: Dispose ends the strike at once, unlike an exit, which
  // leaves it running for another 0.5 s.
  katana->Dispose();
  EXPECT_FALSE(Striking());
  EXPECT_EQ(katana->CurrentSpinEffect(), nullptr);
  EXPECT_FALSE(katana->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(katana->CollisionCharacters().empty());
  EXPECT_EQ(AttackVoices(), 0);
}

}  // namespace

namespace {

// The katana's player is the level's, so its pull-back reaches the level camera.
class KatanaCameraTest : public ::testing::Test {
 protected:
  KatanaCameraTest() {
    std::string withOffset = kKatana;
    // The 25 is the exact length of the text searched for, and the replacement repeats that text
    // before adding the offset. If the spacing or value in kKatana changes, find returns npos and
    // replace throws std::out_of_range.
    withOffset.replace(withOffset.find("\"_durationTimeScale\": 0.3"), 25,
                       "\"_durationTimeScale\": 0.3, \"_cameraAdditionalOffset\": 1.5");
    level = weapons_figures::BuildLevel(assets, world.GetWorld(),
                                        FigureJson("PlayerCharacterThirdPerson", kPlayer, 0, "", withOffset));
    // A failed build leaves camera and katana null, which is why each test asserts on the camera
    // before touching either.
    if (!level) return;
    camera = level->CameraController();
    katana = level->Player()->GetSceneObject().GetComponentInChildren<PlayerKatanaWeapon>(true);
    katana->Initialize();
  }
  Figure Enemy() { return figures.Make(FigureJson("EnemyCharacter", kEnemy, 0), {1.0f, 0.0f, 1.0f}); }

  testing_support::TestWorld world;
  weapons_figures::CodeAssets assets;
  weapons_figures::FigureFactory figures;
  LevelBase* level = nullptr;
  CameraController* camera = nullptr;
  PlayerKatanaWeapon* katana = nullptr;
};

TEST_F(KatanaCameraTest, AStrikePullsTheCameraBackUntilTheSlowMotionEnds) {
  ASSERT_NE(camera, nullptr);
  Figure enemy = Enemy();
  katana->OnTriggerEnter(*enemy.body);
  EXPECT_FLOAT_EQ(camera->AdditionalPositionOffset(), 1.5f);
  EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 0.5f);
  EXPECT_TRUE(katana->IsSlowMotionEndPending());
  // The slow motion is set to last 0.3 s. At a time scale of 0.5 this step is only 0.2 s of scaled
  // time, so the end fires in time only if it is counted in real seconds.
  world.StepRealSeconds(0.4);
  EXPECT_FALSE(katana->IsSlowMotionEndPending());
  EXPECT_FLOAT_EQ(camera->AdditionalPositionOffset(), 0.0f);
}

// Each pull-back adds 1.5 and its end takes 1.5 off. From an offset reset to 0 that would give
// -1.5, and from 0.5 it would give -1, so both cases must stop at 0.
TEST_F(KatanaCameraTest, TheOffsetNeverGoesBelowZero) {
  ASSERT_NE(camera, nullptr);
  Figure first = Enemy();
  Figure second = Enemy();
  katana->OnTriggerEnter(*first.body);
  camera->SetAdditionalPositionOffset(0.0f);  // something else reset the camera meanwhile
  katana->OnTriggerEnter(*second.body);       // cancels the pending end: a pull-back end
  EXPECT_GE(camera->AdditionalPositionOffset(), 0.0f);
  world.StepRealSeconds(1.0);
  EXPECT_GE(camera->AdditionalPositionOffset(), 0.0f);
  Figure third = Enemy();
  katana->OnTriggerEnter(*third.body);
  camera->SetAdditionalPositionOffset(0.5f);  // less than one pull-back is left to take off
  world.StepRealSeconds(1.0);
  EXPECT_FLOAT_EQ(camera->AdditionalPositionOffset(), 0.0f);
}

}  // namespace
