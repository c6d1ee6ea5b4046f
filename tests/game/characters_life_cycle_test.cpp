/*
 * Checks the order in which characters start, stop and switch their parts by comparing the entries
 * their recorders leave. A test hands Build its own log, calls the character, compares the log and
 * clears it before the next phase. Parts that Build does not supply are added by hand, pointed at
 * the same log and wired in before Initialize. The common parts start with health and end with
 * collision, and disposal walks back from info to health.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters_fixture.h"

namespace characters_testing {
namespace {

using Strings = std::vector<std::string>;

class CharacterLifeCycle : public CharactersTest {};

TEST_F(CharacterLifeCycle, InitializeAndDisposeDriveThePartsInOrder) {
  CallLog log;
  Figure f = Build<HostageCharacter>("Hostage", {0, 0, 0}, &log);
  f.character->Initialize();
  EXPECT_EQ(log, (Strings{"health.Initialize", "animation.Initialize", "movement.Initialize", "weapon.Initialize",
                          "info.Initialize", "collision.Initialize"}));
  // The health recorder also runs the real Initialize, which is why there is a value to check.
  EXPECT_FLOAT_EQ(f.health->CurrentHealth(), HealthComponent::kDefaultStartHealth);
  EXPECT_TRUE(f.character->IsAlive());

  log.clear();
  f.character->Dispose();
  // Five entries against six at the start: collision gets no Dispose call.
  EXPECT_EQ(log, (Strings{"info.Dispose", "weapon.Dispose", "movement.Dispose", "animation.Dispose",
                          "health.Dispose"}));
  EXPECT_FALSE(f.collision->Enabled()) << "disposing only switches the relay off";
  EXPECT_FALSE(f.animator->Enabled());
  // Its own subscription is gone: health changes no longer reach the character.
  f.health->SetCurrentHealth(0.0f);
  EXPECT_TRUE(f.root->ActiveSelf());
}

TEST_F(CharacterLifeCycle, EnemyStartsSightThenTargetFollowAndStopsThemTheOtherWayRound) {
  CallLog log;
  Figure f = Build<EnemyCharacter>("Enemy", {0, 0, 0}, &log);
  auto& vision = f.root->AddComponent<Recording<CustomEnemyVisionController>>();
  auto& autoDamage = f.root->AddComponent<Recording<AutoDamageController>>();
  // Both extra parts only log, so neither needs any fields of its own filled.
  for (auto* part : std::vector<Recording<CustomEnemyVisionController>*>{&vision}) part->callBase = false;
  vision.log = &log;
  vision.label = "vision";
  autoDamage.log = &log;
  autoDamage.label = "autoDamage";
  autoDamage.callBase = false;
  SetField(*f.character, "_customEnemyVisionController", engine::Ref<CustomEnemyVisionController>(&vision));
  SetField(*f.character, "_autoDamageController", engine::Ref<AutoDamageController>(&autoDamage));

  f.character->Initialize();
  // Keeps end() - 2 inside the log; with a shorter one the next line would read before its start.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ((Strings{log.end() - 2, log.end()}), (Strings{"vision.Initialize", "autoDamage.Initialize"}));
  log.clear();
  f.character->Dispose();
  ASSERT_GE(log.size(), 2u);
  // An enemy's own parts come after the common ones when stopping as well as when starting, but
  // swap places with each other.
  EXPECT_EQ((Strings{log.end() - 2, log.end()}), (Strings{"autoDamage.Dispose", "vision.Dispose"}));
  EXPECT_EQ(log.front(), "info.Dispose");
}

TEST_F(CharacterLifeCycle, EnemyMovementIsCachedOnlyWhenItIsTheEnemyKind) {
  Figure f = Build<EnemyCharacter>("Enemy", {0, 0, 0});
  auto* enemy = static_cast<EnemyCharacter*>(f.character);
  // Build wires in a RecordingMovement, which is not the enemy kind, so the getter has nothing to
  // return. That null must not stick, because the field is replaced below.
  EXPECT_EQ(enemy->MovementControllerEnemy(), nullptr);
  auto& walker = f.root->AddComponent<MovementControllerEnemy>();
  SetField(*enemy, "_movementController", engine::Ref<MovementControllerBase>(&walker));
  EXPECT_EQ(enemy->MovementControllerEnemy(), &walker);
}

TEST_F(CharacterLifeCycle, PlayerStartsItsOwnPartsAfterTheCommonOnes) {
  CallLog log;
  Figure f = Build<PlayerCharacterThirdPerson>("Player", {0, 0, 0}, &log);
  auto& inAir = f.root->AddComponent<Recording<CharacterSlicingInAirController>>();
  auto& skin = f.root->AddComponent<Recording<CharacterSkinController>>();
  inAir.log = &log;
  inAir.label = "inAir";
  skin.log = &log;
  skin.label = "skin";
  SetField(*f.character, "_characterSlicingInAirController", engine::Ref<CharacterSlicingInAirController>(&inAir));
  SetField(*f.character, "_characterSkinController", engine::Ref<CharacterSkinController>(&skin));
  f.character->Initialize();
  // Six common entries and two of the player's own. Disposal gives seven, since collision adds
  // none.
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log[5], "collision.Initialize");
  EXPECT_EQ((Strings{log[6], log[7]}), (Strings{"inAir.Initialize", "skin.Initialize"}));
  log.clear();
  f.character->Dispose();
  ASSERT_EQ(log.size(), 7u);
  // Unlike the enemy's, these two parts stop in the same order as they started.
  EXPECT_EQ((Strings{log[5], log[6]}), (Strings{"inAir.Dispose", "skin.Dispose"}));
}

TEST_F(CharacterLifeCycle, AvailabilityTouchesMovementAndWeaponByFlag) {
  using A = CharacterActivityType;
  struct Case {
    const char* name;
    bool isAvailable;
    CharacterActivityType type;
    // The complete log for the call, so an extra or repeated entry fails the row too.
    Strings expected;
  };
  // The types are bit flags. 6 is 4 + 2 and selects Attack and FullInput; -3 has each bit set but
  // the one worth 2, which is Attack. Move and FullInput both switch the walk's activity, yet a
  // call that carries both logs it once. FullInput adds Initialize or Dispose after the switch,
  // and the weapon comes last.
  const std::vector<Case> cases = {
      {"Move on", true, A::Move, {"movement.SwitchActivity(true)"}},
      {"Move off", false, A::Move, {"movement.SwitchActivity(false)"}},
      {"FullInput off", false, A::FullInput, {"movement.SwitchActivity(false)", "movement.Dispose"}},
      {"FullInput on", true, A::FullInput, {"movement.SwitchActivity(true)", "movement.Initialize"}},
      {"Attack off", false, A::Attack, {"weapon.SwitchAvailability(false)"}},
      {"All off", false, A::All,
       {"movement.SwitchActivity(false)", "movement.Dispose", "weapon.SwitchAvailability(false)"}},
      {"All on", true, A::All,
       {"movement.SwitchActivity(true)", "movement.Initialize", "weapon.SwitchAvailability(true)"}},
      {"All but Attack", false, static_cast<A>(-3), {"movement.SwitchActivity(false)", "movement.Dispose"}},
      {"Attack and FullInput", true, static_cast<A>(6),
       {"movement.SwitchActivity(true)", "movement.Initialize", "weapon.SwitchAvailability(true)"}},
      {"None", true, A::None, {}},
  };
  CallLog log;
  // The character is never initialized here, so a "movement.Initialize" entry can only come from
  // the switch. One figure serves all rows, with the log cleared before each.
  Figure f = Build<HostageCharacter>("Hostage", {0, 0, 0}, &log);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    f.character->SwitchCharacterAvailability(c.isAvailable, c.type);
    EXPECT_EQ(log, c.expected);
  }
}

}  // namespace
}  // namespace characters_testing
