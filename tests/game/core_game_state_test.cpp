/*
 * Drives the game-state manager through changes and checks which level, screen, camera and player
 * calls come out, and in what order. The first fixture puts recording fakes behind the engine's
 * services, and its tests use either a manager with hand-made registrations or the real local
 * manager. The second fixture can also load the real game scene, so that the menu and shop
 * entities react to the changes too. Fakes and activity probes share one log, so a single
 * comparison covers the order across them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_state_fields.h"
#include "core/game_state_manager.h"
#include "core/local_game_container.h"
#include "core/local_game_state_manager.h"
#include "core/menu_state_entity.h"
#include "core/shop_state_entity.h"
#include "core/statistics_manager.h"
#include "core_seam_recorder.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using Calls = std::vector<std::string>;

// Exposes the registration calls so the walk rules can be tested on their own.
class OpenStateManager : public GameStateManager {
 public:
  using GameStateManager::RegisterState;
};

// Writes its object's switching on and off into the recorder.
class ActivityProbe : public engine::Component {
 public:
  // The list is held by reference, so it must outlive the component, including any switch-off
  // written while the world is torn down.
  ActivityProbe(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}

 protected:
  void OnEnable() override { calls_.push_back(name_ + " on"); }
  void OnDisable() override { calls_.push_back(name_ + " off"); }

 private:
  Calls& calls_;
  std::string name_;
};

class GameStateTest : public ::testing::Test {
 protected:
  // Declared before the world and the recorder, so it is destroyed after both. Members die in
  // reverse order, and objects may still write here as the world goes.
  Calls log;
  testing_support::TestWorld world;
  // Needs the engine, so it follows the world. Its constructor puts the fakes in place before any
  // test body runs.
  SeamRecorder seams{world.GetEngine(), log};
};

TEST_F(GameStateTest, SettingTheCurrentStateAgainRunsNothingAndTellsNoOne) {
  auto& states = world.GetWorld().CreateObject("GameStateManager").AddComponent<OpenStateManager>();
  int actions = 0;
  int told = 0;
  // The target state comes first, then the state it must be left from: this entry fires on None to
  // Menu only.
  states.RegisterState(GameState::Menu, GameState::None, [&] { ++actions; });
  states.OnGameStateChanged.Add([&](GameState) { ++told; });

  states.SetGameState(GameState::Menu);
  // Menu is already current, so neither the action nor the event runs again and both counters stay
  // at 1.
  states.SetGameState(GameState::Menu);

  EXPECT_EQ(actions, 1);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(states.GetGameState(), GameState::Menu);
}

TEST_F(GameStateTest, OnlyTheFirstMatchingRegistrationRunsAndBeforeTheEvent) {
  auto& states = world.GetWorld().CreateObject("GameStateManager").AddComponent<OpenStateManager>();
  Calls order;
  // Never matches here: the change to Game below starts from Menu, not Shop.
  states.RegisterState(GameState::Game, GameState::Shop, [&] { order.push_back("from shop"); });
  // Naming the same source twice still runs the action once. The next entry matches Menu to Game
  // as well, but loses because it was registered later.
  states.RegisterState(GameState::Game, {GameState::Menu, GameState::Menu}, [&] { order.push_back("first"); });
  states.RegisterState(GameState::Game, GameState::Menu, [&] { order.push_back("later"); });
  states.OnGameStateChanged.Add([&](GameState state) { order.push_back(std::string("told ") + ToString(state)); });

  states.SetGameState(GameState::Menu);
  states.SetGameState(GameState::Game);

  EXPECT_EQ(order, (Calls{"told Menu", "first", "told Game"}));
}

TEST_F(GameStateTest, UnregisteredChangeTakesEffectAndIsTold) {
  auto& states = world.GetWorld().CreateObject("GameStateManager").AddComponent<OpenStateManager>();
  states.RegisterState(GameState::Shop, GameState::Menu, {});  // an entry without a callback is allowed
  std::vector<GameState> told;
  states.OnGameStateChanged.Add([&](GameState state) { told.push_back(state); });

  // Neither change has an entry: None to Game is unknown, and Shop is registered only from Menu
  // while this run reaches it from Game.
  states.SetGameState(GameState::Game);
  states.SetGameState(GameState::Shop);

  EXPECT_EQ(states.GetGameState(), GameState::Shop);
  EXPECT_EQ(told, (std::vector<GameState>{GameState::Game, GameState::Shop}));
}

TEST_F(GameStateTest, GameTransitionsCallLevelsAndScreensInOrder) {
  world.GetWorld().CreateObject("GameStateManager").AddComponent<LocalGameStateManager>();
  GameStateManager& states = GameStateManager::Instance();
  // Instance() has to pick up the component added by hand above. The cast proves it is the local
  // subclass, whose registrations the table below relies on.
  ASSERT_NE(dynamic_cast<LocalGameStateManager*>(&states), nullptr);

  struct Case {
    GameState to;
    Calls expected;
  };
  // The rows run on one manager without a reset, so each row's starting state is the target of the
  // row before. Moving or removing a row changes what the next one should expect.
  const std::vector<Case> steps = {
      {GameState::Menu, {"CreateLevel", "ShowPopup MenuPanelPopup"}},
      {GameState::Game, {"HidePopup MenuPanelPopup", "StartMatch"}},
      {GameState::Menu, {"CreateLevel", "ShowPopup MenuPanelPopup"}},  // a match ended: a new level
      {GameState::Shop, {"HidePopup MenuPanelPopup"}},
      {GameState::Menu, {"ShowPopup MenuPanelPopup"}},  // back from the shop: same level
      {GameState::Game, {"HidePopup MenuPanelPopup", "StartMatch"}},
      {GameState::Shop, {}},  // not a registered pair
  };
  for (const Case& step : steps) {
    SCOPED_TRACE(ToString(step.to));
    // Cleared per step so that the comparison sees only this transition's calls.
    seams.calls.clear();
    states.SetGameState(step.to);
    EXPECT_EQ(seams.calls, step.expected);
  }
}

TEST_F(GameStateTest, TransitionsWithoutFilledSeamsStillChangeState) {
  // The fixture has already registered the fakes, so they are taken out again here. The
  // transitions below must then skip the level and popup calls and still move the state on.
  world.GetEngine().SetService<ILevelsService>(nullptr);
  world.GetEngine().SetService<IScreensService>(nullptr);
  world.GetWorld().CreateObject("GameStateManager").AddComponent<LocalGameStateManager>();

  GameStateManager::Instance().SetGameState(GameState::Menu);
  GameStateManager::Instance().SetGameState(GameState::Game);

  EXPECT_EQ(GameStateManager::Instance().GetGameState(), GameState::Game);
  EXPECT_TRUE(seams.calls.empty());
}

class EntryTest : public GameStateTest {
 protected:
  // Registering the fakes must fall between Instantiate and the step. Any earlier and the scene's
  // own managers would take the services back; any later and the startup calls would already have
  // gone to them. A failed assertion in here leaves only this helper, not the calling test.
  void Boot() {
    auto scene = world.GetResources().LoadTemplate("Scenes/Game");
    ASSERT_NE(scene, nullptr);
    engine::Instantiate(*scene);
    seams.Register(world.GetEngine());
    world.Step();
  }
  // Passing true also finds switched-off objects, which the tests need because ShopState is off
  // after startup.
  engine::SceneObject* Find(const char* name) { return world.GetWorld().Find(name, true); }
};

TEST_F(EntryTest, StartingTheGameBuildsTheLevelAndShowsTheMenu) {
  testing_support::ScopedLogCapture logLines;
  Boot();

  EXPECT_EQ(logLines.Errors(), 0);
  EXPECT_NE(dynamic_cast<LocalGameContainer&>(GameContainer::Instance()).TextsSettings(), nullptr);

  EXPECT_EQ(GameStateManager::Instance().GetGameState(), GameState::Menu);
  // The level and popup come from the None to Menu transition; the camera and screen follow from
  // the menu entity once it hears of the change.
  EXPECT_EQ(seams.calls, (Calls{"SkinStore", "CreateLevel", "ShowPopup MenuPanelPopup", "SetNewCameraInfo MenuCamera",
                                "ShowScreen MenuScreen"}));
  EXPECT_NE(dynamic_cast<LocalGameStateManager*>(&GameStateManager::Instance()), nullptr);
  EXPECT_NE(GameManager::Instance().GetGameSettings(), nullptr);
  ASSERT_NE(Find("MenuState"), nullptr);
  EXPECT_TRUE(Find("MenuState")->ActiveSelf());
  ASSERT_NE(Find("ShopState"), nullptr);
  EXPECT_FALSE(Find("ShopState")->ActiveSelf());
}

TEST_F(EntryTest, TheMenuCameraIsKeptWhenAlreadyThere) {
  // Must be set before Boot, because the current camera type is compared during startup. Compared
  // with the previous test, only the SetNewCameraInfo call drops out.
  seams.cameraType = "MenuCamera";
  Boot();
  EXPECT_EQ(seams.calls, (Calls{"SkinStore", "CreateLevel", "ShowPopup MenuPanelPopup", "ShowScreen MenuScreen"}));
}

TEST_F(EntryTest, StateObjectsAreSwitchedOffAsSoonAsTheEntityExists) {
  // No scene is loaded here, so asking for the instances is what creates both entities, while the
  // state is still None.
  MenuStateEntity::Instance();
  ShopStateEntity::Instance();

  EXPECT_EQ(GameStateManager::Instance().GetGameState(), GameState::None);
  EXPECT_FALSE(Find("MenuState")->ActiveSelf());
  EXPECT_FALSE(Find("ShopState")->ActiveSelf());
  EXPECT_FALSE(MenuStateEntity::Instance().IsShown());
  EXPECT_TRUE(seams.calls.empty());  // the initial switch-off leaves the sword alone
}

TEST_F(EntryTest, TheShopEntityHearsOfChangesBeforeTheMenuEntity) {
  Boot();
  Find("MenuState")->AddComponent<ActivityProbe>(seams.calls, "MenuState");
  Find("ShopState")->AddComponent<ActivityProbe>(seams.calls, "ShopState");
  // Drops the startup calls and anything the probes wrote while being added.
  seams.calls.clear();

  GameStateManager::Instance().SetGameState(GameState::Shop);

  // The transition's own action comes first, then everything the shop entity does, then the menu's
  // switch-off. For a moment both state objects are on.
  EXPECT_EQ(seams.calls, (Calls{"HidePopup MenuPanelPopup", "ShopState on", "Katana off", "SetNewCameraInfo ShopCamera",
                                "PlayShopIdle", "ShowScreen ShopScreen", "MenuState off"}));
}

TEST_F(EntryTest, LeavingTheShopRestoresPositionAndCameraButNotRotation) {
  Boot();
  engine::SceneObject& levelTarget = world.GetWorld().CreateObject("LevelCameraTarget");
  seams.cameraTarget = &levelTarget;
  // Set before entering the shop, since entering is when position and camera target are
  // remembered. The values differ from the recorder's zero default, so a restore cannot pass by
  // accident.
  seams.playerPosition = {3.0f, 0.0f, 7.0f};

  GameStateManager::Instance().SetGameState(GameState::Shop);
  const engine::SceneObject* shopPoint = Find("ShopPlayerPoint");
  ASSERT_NE(shopPoint, nullptr);
  EXPECT_EQ(seams.playerPosition, shopPoint->GetTransform().Position());
  EXPECT_EQ(seams.cameraTarget.Get(), Find("ShopCameraPoint"));
  const glm::quat shopRotation = shopPoint->GetTransform().Rotation();
  // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding
  // better than comparing components.
  EXPECT_NEAR(glm::dot(seams.playerRotation, shopRotation), 1.0f, 1e-5f);

  seams.calls.clear();
  GameStateManager::Instance().SetGameState(GameState::Menu);

  EXPECT_EQ(seams.playerPosition, glm::vec3(3.0f, 0.0f, 7.0f));
  // Still the shop's rotation: only the position and the camera target are put back.
  EXPECT_NEAR(glm::dot(seams.playerRotation, shopRotation), 1.0f, 1e-5f);
  EXPECT_EQ(seams.cameraTarget.Get(), &levelTarget);
  EXPECT_EQ(seams.calls, (Calls{"ShowPopup MenuPanelPopup", "Katana on", "PlayIdle", "SetNewCameraInfo MenuCamera",
                                "ShowScreen MenuScreen"}));
}

TEST_F(EntryTest, StateLineFieldsFollowTheStateAndStatistics) {
  nlohmann::json before;
  // Read before any manager exists, so the fields must fall back to None and 0.
  AddGameStateFields(before);
  EXPECT_EQ(before["gameState"], "None");
  EXPECT_EQ(before["completedLevels"], 0);
  EXPECT_EQ(GameStateManager::ExistingInstance(), nullptr);  // reading made no manager

  Boot();
  StatisticsManager::Instance().SetCompletedLevelsCount(4);
  nlohmann::json after;
  AddGameStateFields(after);
  EXPECT_EQ(after["gameState"], "Menu");
  EXPECT_EQ(after["completedLevels"], 4);
}

}  // namespace
