/*
 * Boots the whole game for each test and drives it through the real managers: a test may pick a
 * level by its saved indices, then starts the match with a tap on the start button and reads what
 * the game screen shows. UseLevel comes before StartMatch when a level other than the first is
 * wanted. Time moves only when a test steps the world.
 */
#pragma once
// The booted game with a match played on a chosen real level, and ways to read
// the game screen's head-up display.
#include <string>

#include <gtest/gtest.h>

#include "characters/enemy_character.h"
#include "core/game_state_manager.h"
#include "core/statistics_manager.h"
#include "engine/ui/text.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "ui/screens/game_screen.h"
#include "ui_world.h"

namespace hud_testing {

class HudTest : public ::testing::Test {
 protected:
  LevelBase& Level() { return *LevelsManager::Instance().CurrentLevel(); }
  GameScreen& Screen() { return *screens.GetScreen<GameScreen>(); }
  template <class T>
  T& Hud() {
    T* component = Screen().GetSceneObject().GetComponent<T>();
    EXPECT_NE(component, nullptr);
    return *component;
  }
  std::string TextAt(const std::string& path) {
    engine::SceneObject* object = ui.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? object->GetComponent<engine::Text>()->GetText() : std::string();
  }

  // Builds the level at these saved indices instead of the first one.
  void UseLevel(int locationIndex, int levelIndex) {
    // Both indices must be set before CreateLevel, which builds the level they point to.
    StatisticsManager::Instance().SetCurrentLocationIndex(locationIndex);
    StatisticsManager::Instance().SetCurrentLocationLevelIndex(levelIndex);
    LevelsManager::Instance().CreateLevel();
    ui.world.Step(2);
  }

  template <class Done>
  bool RunUntil(Done done, double seconds = 10.0) {
    // Seconds are counted as 60 frames each, so the default allows 600. The condition is tested
    // before each step, so one that already holds costs no frame.
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) ui.world.Step();
    return done();
  }

  void StartMatch() {
    ui.Settle();
    ui.Tap("StartButton");
    ASSERT_EQ(GameStateManager::Instance().GetGameState(), GameState::Game);
    ASSERT_TRUE(RunUntil([&] { return screens.GetCurrentScreen<GameScreen>() != nullptr; })) << "after the entry jump";
    ui.Settle();
  }

  EnemyCharacter* LiveEnemy(int skip = 0) {
    for (EnemyCharacter* enemy : ui.world.GetWorld().FindObjectsOfType<EnemyCharacter>()) {
      if (!enemy->IsAlive()) continue;
      // Only living enemies count toward skip: 0 gives the first alive, 1 the second.
      if (skip-- == 0) return enemy;
    }
    return nullptr;
  }

  ui_testing::UiWorld ui{ui_testing::BootTheGame{}};
  // Refers into ui, so it must stay declared after it.
  ScreensManager& screens = ui.screens;
};

}  // namespace hud_testing
