#pragma once
// The game-state machine. Setting a new state runs at most one registered
// transition action (the first registered for that pair of states), then tells
// OnGameStateChanged. Setting the current state again does nothing at all; an
// unregistered change still takes effect and is still told.
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "core/game_state.h"
#include "core/scene_singleton.h"
#include "engine/core/event.h"

class GameStateManager : public SceneSingleton<GameStateManager> {
  ENGINE_TYPE(GameStateManager)

 public:
  struct GameStateSwitchInfo {
    GameState PrevState = GameState::None;
    std::function<void()> Callback;
  };

  engine::Event<GameState> OnGameStateChanged;

  GameState GetGameState() const { return _gameState; }
  void SetGameState(GameState value);

 protected:
  // One entry per previous state, in the order given.
  void RegisterState(GameState state, std::initializer_list<GameState> prevStates, const std::function<void()>& callback);
  void RegisterState(GameState state, GameState prevState, std::function<void()> callback);

 private:
  std::map<GameState, std::vector<GameStateSwitchInfo>> _registeredStates;
  GameState _gameState = GameState::None;
};
