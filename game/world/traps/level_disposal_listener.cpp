/*
 * Ties one callback to the current level's disposal event, keeping the level and the listener id
 * so that Stop can remove that same registration.
 */
#include "world/traps/level_disposal_listener.h"

#include "levels/level_base.h"
#include "levels/levels_manager.h"

void LevelDisposalListener::Listen(std::function<void()> onDisposed, const engine::Object* owner) {
  // Drops the earlier registration first, so repeated calls never leave two.
  Stop();
  LevelsManager* levels = LevelsManager::ExistingInstance();
  LevelBase* level = levels ? levels->CurrentLevel() : nullptr;
  if (!level) return;
  _level = level;
  _listener = level->OnLevelDisposed.Add(std::move(onDisposed), owner);
}

void LevelDisposalListener::Stop() {
  if (LevelBase* level = _level.Get()) level->OnLevelDisposed.Remove(_listener);
  _level.Reset();
  _listener = 0;
}
