/*
 * Keeps transition actions in lists keyed by the new state, each entry naming the old one. The new
 * state is stored before the action runs, so the action already reads it from GetGameState, and
 * setting it again from there returns at once.
 */
#include "core/game_state_manager.h"

#include <algorithm>
#include <utility>

ENGINE_DEFINE_TYPE(GameStateManager, engine::Component)

void GameStateManager::SetGameState(GameState value) {
  if (value == _gameState) return;
  const GameState prev = _gameState;
  _gameState = value;
  if (auto it = _registeredStates.find(value); it != _registeredStates.end()) {
    const auto& switches = it->second;
    // Going from Menu to Game searches the list under Game for PrevState Menu; a later duplicate
    // of that pair is never reached.
    auto match = std::find_if(switches.begin(), switches.end(),
                              [prev](const GameStateSwitchInfo& info) { return info.PrevState == prev; });
    if (match != switches.end() && match->Callback) {
      // A copy: the action may register further transitions and move the list.
      const std::function<void()> callback = match->Callback;
      callback();
    }
  }
  OnGameStateChanged.Invoke(value);
}

void GameStateManager::RegisterState(GameState state, std::initializer_list<GameState> prevStates,
                                     const std::function<void()>& callback) {
  // Each previous state gets its own copy of the callback, so values it captured are not shared
  // between entries.
  for (GameState prevState : prevStates) RegisterState(state, prevState, callback);
}

void GameStateManager::RegisterState(GameState state, GameState prevState, std::function<void()> callback) {
  _registeredStates[state].push_back({prevState, std::move(callback)});
}
