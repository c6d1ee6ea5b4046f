/*
 * Checks the trigger kinds by delivering contacts straight to their handlers and reading what the
 * level, the wallet, the haptics and the touched character show afterwards. The fixture builds one
 * level with a player, and each test instantiates its triggers from JSON, so field values pass
 * through the template parser. A contact goes through the CollisionEntity of a body collider, and
 * a world step then ends the frame in which it happened. Level, player and money balance live on
 * through a test, so the order of touches matters and money is compared as a difference.
 */
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "camera/camera_controller.h"
#include "characters/collision/collision_entity.h"
#include "characters/player_character.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/fake_platform.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "meta/currencies/main_money_handler.h"
#include "support/log_capture.h"
#include "support/test_world.h"
#include "weapons_figures.h"
#include "world/triggers/coin_trigger.h"
#include "world/triggers/death_trigger.h"
#include "world/triggers/jump_trigger.h"
#include "world/triggers/key_card_door_trigger.h"

namespace {

using weapons_figures::Figure;
using weapons_figures::FigureJson;
using Olvaren::ResourcesFramework::Demo::MainMoneyHandler;
using weapons_figures::CodeAssets;

// A trigger object on its own: a trigger box and one trigger component with the given fields.
const std::string kTrigger = R"({"name": "Trigger", "components": [
    {"type": "BoxCollider", "id": 1, "fields": {"isTrigger": true}},
    {"type": "%TYPE%", "id": 2, "fields": %FIELDS%}],
  "children": [{"name": "Shown", "id": 3, "active": false}, {"name": "Blocking", "components": [
    {"type": "BoxCollider", "id": 4}]}]})";

class TriggerTest : public ::testing::Test {
 protected:
  // The level comes from a figure description instead of a level asset. A failed build shows up
  // only as a null pointer here, since fatal assertions cannot be used in a constructor, so tests
  // that read the level assert it first.
  TriggerTest() {
    level = weapons_figures::BuildLevel(assets, world.GetWorld(), FigureJson("PlayerCharacterThirdPerson", 1, 0));
  }

  // Fills the two placeholders of kTrigger, parses the result and instantiates it. The numbers 6
  // and 8 are the lengths of "%TYPE%" and "%FIELDS%" and must change along with those tokens.
  // Every call gives a separate object, and a field may point at the children through ids 3 and 4.
  engine::SceneObject& MakeTrigger(const std::string& type, const std::string& fields) {
    std::string json = kTrigger;
    json.replace(json.find("%TYPE%"), 6, type);
    json.replace(json.find("%FIELDS%"), 8, fields);
    auto parsed = engine::Template::Parse(json, {"trigger.json", "", &assets});
    EXPECT_NE(parsed, nullptr);
    // The fixture holds on to every parsed template until the test ends, so none is released while
    // objects made from it are in use.
    kept.push_back(parsed);
    return engine::Instantiate(*parsed);
  }
  // A body collider of the character touches the trigger: the engine's contact callback.
  static void Touch(engine::Collider& bodyCollider, engine::SceneObject& trigger) {
    // The handler is called directly, so neither overlapping shapes nor a physics step is needed.
    // The collider's object must carry a CollisionEntity and the trigger a collider, because both
    // lookups are dereferenced unchecked.
    bodyCollider.GetSceneObject().GetComponent<CollisionEntity>()->OnTriggerEnter(
        *trigger.GetComponent<engine::Collider>());
  }
  engine::Collider& PlayerBody() {
    return *level->Player()->GetTransform().Find("Body")->GetSceneObject().GetComponent<engine::Collider>();
  }
  Figure Enemy() { return figures.Make(FigureJson("EnemyCharacter", 2, 0), {3.0f, 0.0f, 0.0f}); }
  engine::FakeHaptics& Haptics() { return world.GetPlatform().haptics; }

  // Declared first, so it is built before the level that needs it and destroyed after the members
  // below.
  testing_support::TestWorld world;
  CodeAssets assets;
  weapons_figures::FigureFactory figures;
  std::vector<std::shared_ptr<const engine::Template>> kept;
  // Not owned here; the pointer is what BuildLevel returned.
  LevelBase* level = nullptr;
};

// Keeps a broken fixture apart from a broken trigger: if this one fails, the failures of the other
// tests say little.
TEST_F(TriggerTest, TheLevelIsBuiltWithItsPlayer) {
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->Player(), nullptr);
}

TEST_F(TriggerTest, EachKindReactsToThePlayerOrToEveryCharacterAsItShould) {
  ASSERT_NE(level, nullptr);
  testing_support::ScopedLogCapture quiet;
  struct Case {
    std::string type;
    std::string fields;
    bool reactsToEnemy;
  };
  // In one level: each kind is touched by an enemy first, then by the player.
  const Case cases[] = {
      {"CheckpointTrigger", "{}", false},
      {"CoinTrigger", R"({"_cost": 3, "_collisionImpact": 2})", false},
      {"PickUpKeyCardTrigger", R"({"_keyCardType": 1, "_collisionImpact": 4})", false},
      {"FinishTrigger", "{}", false},
      {"DeathTrigger", R"({"_killType": 1, "_damageInfo": {"Damage": 1}})", true},
  };
  // Trigger and enemy are new in each pass, but the level is shared. The enemy has to go first:
  // once the player has finished the level or reached a checkpoint, that flag stays set and the
  // enemy's expectation of false could not hold. DeathTrigger closes the table because its last
  // pass kills the shared player.
  for (const Case& c : cases) {
    for (bool byPlayer : {false, true}) {
      SCOPED_TRACE(c.type + (byPlayer ? " / player" : " / enemy"));
      engine::SceneObject& trigger = MakeTrigger(c.type, c.fields);
      const engine::Ref<engine::SceneObject> triggerRef(trigger);
      Figure enemy = Enemy();
      // Taken anew in each pass, so coins paid earlier do not count. The pulses are cleared for
      // the same reason.
      const int balance = MainMoneyHandler::Instance().Balance();
      Haptics().ClearPlayed();
      Touch(byPlayer ? PlayerBody() : *enemy.body, trigger);
      world.Step();
      const bool reacts = byPlayer || c.reactsToEnemy;
      // The cast gives both branches of the conditional one type, so a single reference can stand
      // for the player or the enemy.
      CharacterBase& touched = byPlayer ? static_cast<CharacterBase&>(*level->Player()) : *enemy.character;
      if (c.type == "FinishTrigger") {
        EXPECT_EQ(level->IsLevelFinished(), reacts);
      }
      if (c.type == "CheckpointTrigger") {
        EXPECT_EQ(level->HasCheckpoint(), reacts);
      }
      // The player's touch must raise the balance by the cost of 3, remove the coin and give one
      // heavy pulse. The enemy's must do none of these, which the reference shows by still finding
      // the object.
      if (c.type == "CoinTrigger") {
        EXPECT_EQ(MainMoneyHandler::Instance().Balance() - balance, reacts ? 3 : 0);
        EXPECT_EQ(triggerRef.Get() == nullptr, reacts) << "a paid coin is gone";
        EXPECT_EQ(Haptics().Played(), reacts ? std::vector<engine::HapticKind>{engine::HapticKind::Heavy}
                                             : std::vector<engine::HapticKind>{});
      }
      if (c.type == "PickUpKeyCardTrigger") {
        const auto& cards = level->PickedKeyCards();
        // A card type that was never picked has no entry in the map, so a missing key is read as a
        // count of 0.
        EXPECT_EQ(cards.contains(KeyCardType::Red) ? cards.at(KeyCardType::Red).Item1() : 0, reacts ? 1 : 0);
        EXPECT_EQ(Haptics().Played(), reacts ? std::vector<engine::HapticKind>{engine::HapticKind::Success}
                                             : std::vector<engine::HapticKind>{});
      }
      // Runs for both characters, as this kind acts on each. The kill type 1 in the fields has to
      // arrive as a Ragdoll death, although the damage is only 1.
      if (c.type == "DeathTrigger") {
        EXPECT_FALSE(touched.IsAlive());
        EXPECT_EQ(touched.HealthComponent()->KilledType(), CharacterKillType::Ragdoll);
      }
    }
  }
}

TEST_F(TriggerTest, ACoinPaysOnceEvenWhenTwoBodyCollidersTouchIt) {
  ASSERT_NE(level, nullptr);
  engine::SceneObject& coin = MakeTrigger("CoinTrigger", R"({"_cost": 2})");
  const int balance = MainMoneyHandler::Instance().Balance();
  // Body and head touch within the same frame, with no step between them. Paying per collider
  // would add 4 instead of 2.
  Touch(PlayerBody(), coin);
  Touch(*level->Player()->GetTransform().Find("Head")->GetSceneObject().GetComponent<engine::Collider>(), coin);
  world.Step();
  EXPECT_EQ(MainMoneyHandler::Instance().Balance() - balance, 2);
}

TEST_F(TriggerTest, ADeathTriggerWithoutKillTypeOnlyDamages) {
  engine::SceneObject& trigger = MakeTrigger("DeathTrigger", R"({"_killType": 0, "_damageInfo": {"Damage": 4}})");
  Figure enemy = Enemy();
  // Each touch takes 4 from a health of 10: 6 is left, then 2, and the third touch ends it. The
  // death is therefore recorded as HealthEnd rather than Ragdoll. It also shows that a trigger
  // without the disable flag goes on acting on later contacts.
  Touch(*enemy.body, trigger);
  EXPECT_TRUE(enemy.character->IsAlive());
  EXPECT_FLOAT_EQ(enemy.health->CurrentHealth(), 6.0f);
  Touch(*enemy.body, trigger);
  Touch(*enemy.body, trigger);
  EXPECT_FALSE(enemy.character->IsAlive());
  EXPECT_EQ(enemy.health->KilledType(), CharacterKillType::HealthEnd);
}

TEST_F(TriggerTest, TheBaseDisablesSwitchesAndKeepsTheFirstContactForTheFrame) {
  ASSERT_NE(level, nullptr);
  // Reference 3 is the child "Shown", which starts inactive. Being listed under disabledObjects,
  // it is expected to be switched on by the contact.
  engine::SceneObject& trigger = MakeTrigger(
      "CheckpointTrigger",
      R"({"_shouldDisableAfterTrigger": true, "_activeObjects": {"disabledObjects": [{"ref": 3}]}})");
  auto* checkpoint = trigger.GetComponent<TriggerBase>();
  Touch(PlayerBody(), trigger);
  EXPECT_FALSE(trigger.GetComponent<engine::Collider>()->Enabled());
  EXPECT_TRUE(trigger.GetTransform().Find("Shown")->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(checkpoint->IsFirstCollide()) << "still the first contact within its frame";
  EXPECT_EQ(checkpoint->Player(), level->Player());
  world.Step();
  EXPECT_FALSE(checkpoint->IsFirstCollide());
}

// An enemy crossing a player-only trigger must not disarm it before the player comes.
TEST_F(TriggerTest, OnlyACharacterItActsOnDisarmsATrigger) {
  ASSERT_NE(level, nullptr);
  testing_support::ScopedLogCapture quiet;
  struct Case {
    const char* type;
    bool disarmedByEnemy;
  };
  const Case cases[] = {{"FinishTrigger", false}, {"PickUpKeyCardTrigger", false}, {"DeathTrigger", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    engine::SceneObject& trigger = MakeTrigger(c.type, R"({"_shouldDisableAfterTrigger": true, "_keyCardType": 1})");
    Figure enemy = Enemy();
    Touch(*enemy.body, trigger);
    // Only the collider's state is compared, with no step in between, so disarming must happen
    // within the contact itself.
    EXPECT_EQ(!trigger.GetComponent<engine::Collider>()->Enabled(), c.disarmedByEnemy);
  }
}

TEST_F(TriggerTest, AKeyCardDoorFailsUntilEveryConditionHoldsThenOpens) {
  ASSERT_NE(level, nullptr);
  // The door asks for one card of type 1 and two of type 3, which the checks below read as Red and
  // Blue. References 3 and 4 are the children "Shown" and "Blocking" from kTrigger.
  engine::SceneObject& door = MakeTrigger("KeyCardDoorTrigger", R"({
      "_openConditions": [{"Type": 1, "Count": 1}, {"Type": 3, "Count": 2}],
      "_openObjectsSwitcher": {"enabledObjects": [{"ref": 3}]},
      "_collidersForDisableInSuccess": [{"ref": 4}]})");
  auto* trigger = door.GetComponent<KeyCardDoorTrigger>();
  engine::Collider* blocking = door.GetTransform().Find("Blocking")->GetSceneObject().GetComponent<engine::Collider>();
  std::vector<KeyCardType> missing;
  level->OnKeyCardNotFound.Add([&](KeyCardType type) { missing.push_back(type); });
  testing_support::ScopedLogCapture quiet;
  level->PickCard(KeyCardType::Red);
  level->PickCard(KeyCardType::Blue);

  // One red and one blue card are held, so red is satisfied and blue is one short. Only the unmet
  // type may be reported.
  Touch(PlayerBody(), door);
  EXPECT_FALSE(trigger->IsOpened());
  EXPECT_EQ(missing, std::vector<KeyCardType>{KeyCardType::Blue});
  EXPECT_TRUE(door.GetComponent<engine::Collider>()->Enabled()) << "stays armed for a later try";
  EXPECT_TRUE(blocking->Enabled());

  // The second blue card completes the count, and the same door is tried again, which works only
  // because the failed try left its collider enabled.
  level->PickCard(KeyCardType::Blue);
  Touch(PlayerBody(), door);
  EXPECT_TRUE(trigger->IsOpened());
  EXPECT_FALSE(door.GetComponent<engine::Collider>()->Enabled());
  EXPECT_FALSE(blocking->Enabled());
  EXPECT_TRUE(door.GetTransform().Find("Shown")->GetSceneObject().ActiveSelf());
  EXPECT_EQ(level->PickedKeyCards().at(KeyCardType::Blue).Item1(), 2) << "cards are not consumed";
}

TEST_F(TriggerTest, AJumpCarriesThePlayerToTheGroundedLandingAndGivesControlBack) {
  ASSERT_NE(level, nullptr);
  engine::SceneObject& ground = world.GetWorld().CreateObject("Ground");
  // A box of height 1 centred at -0.5 has its top at y = 0. It reaches from z = 0 to z = 20, so it
  // lies under the landing point at z = 10.
  ground.GetTransform().SetPosition({0.0f, -0.5f, 10.0f});
  ground.AddComponent<engine::BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
  auto parsed = engine::Template::Parse(R"({"name": "Jump", "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true}},
      {"type": "JumpTrigger", "fields": {"_moveSpline": {"ref": 5}}}],
    "children": [{"name": "Spline", "components": [{"type": "Spline", "id": 5, "fields": {"_moveSpeed": 0.5,
        "_bezierData": {"Point1": {"ref": 6}, "Point2": {"ref": 7}, "Point3": {"ref": 8}, "Amount": 10}}}],
      "children": [{"name": "P1", "id": 6}, {"name": "P2", "id": 7, "transform": {"position": [0, 4, 5]}},
                   {"name": "P3", "id": 8, "transform": {"position": [0, 3, 10]}}]}]})",
                                        {"jump.json", "", &assets});
  ASSERT_NE(parsed, nullptr);
  engine::SceneObject& jump = engine::Instantiate(*parsed);
  world.Step(2);  // physics sees the ground
  auto* trigger = jump.GetComponent<JumpTrigger>();
  PlayerCharacter& player = *level->Player();

  Touch(PlayerBody(), jump);
  ASSERT_TRUE(trigger->IsMoving());
  engine::Transform& landing = *jump.GetTransform().Find("Spline/P3");
  // P3 is authored at y = 3, so a height of 0 proves that the first contact moved it down to the
  // ground's top.
  EXPECT_NEAR(landing.Position().y, 0.0f, 1e-3f) << "the landing point drops onto the ground";
  Touch(PlayerBody(), jump);  // ignored while travelling
  // The limit of 600 steps turns a trip that never ends into a failed check instead of a hanging
  // test.
  for (int step = 0; step < 600 && trigger->IsMoving(); ++step) world.Step();
  EXPECT_FALSE(trigger->IsMoving());
  EXPECT_NEAR(glm::length(player.GetTransform().Position() - landing.Position()), 0.0f, 0.5f);

  // Later trips leave the landing point alone although ground is below it.
  landing.SetPosition({0.0f, 2.0f, 10.0f});
  Touch(PlayerBody(), jump);
  EXPECT_NEAR(landing.Position().y, 2.0f, 1e-3f) << "no ground snap after the first contact";
}

}  // namespace
