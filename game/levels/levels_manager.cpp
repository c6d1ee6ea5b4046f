/*
 * Carries a level from saved progress to its result. CreateLevel removes the previous level, picks
 * a location and level from the statistics indices, applies the location's sky and fog, and builds
 * the template copy. StartMatch swaps the menu for the game screen around the level's entry. When
 * the level reports its end, OnLevelFinished changes the time scale and schedules ShowResult,
 * which restores time, opens the win or lose screen and advances progress after a win.
 */
#include "levels/levels_manager.h"

#include <string>

#include "camera/camera_controller.h"
#include "core/delay_manager.h"
#include "core/game_state_manager.h"
#include "core/statistics_manager.h"
#include "core/time_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "levels/level_base.h"
#include "presentation/sound/sound_manager.h"
#include "services/analytics/analytics_manager.h"
#include "ui/screens/game_screeen_show_info.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/menu_screen.h"
#include "ui/screens/result_lose_screen.h"
#include "ui/screens/result_win_screen.h"
#include "ui/screens_manager.h"

ENGINE_DEFINE_TYPE(LevelsManager, engine::Component)

namespace {

// The switch has no default: linear mode and any value outside the enum both reach the final
// return and give linear fog.
engine::FogMode ToRenderFogMode(FogMode mode) {
  switch (mode) {
    case FogMode::Exponential:
      return engine::FogMode::Exponential;
    case FogMode::ExponentialSquared:
      return engine::FogMode::ExponentialSquared;
    case FogMode::Linear:
      break;
  }
  return engine::FogMode::Linear;
}

std::string LevelSlotName(const LocationInfo& location, int levelIndex) {
  return "level " + std::to_string(levelIndex) + " of location \"" + location.LocationName + "\"";
}

}  // namespace

void LevelsManager::Reflect(engine::FieldVisitor& v) {
  SceneSingleton<LevelsManager>::Reflect(v);
  v.Field("_currentLocationsSettings", _currentLocationsSettings);
  v.Field("_loseTimeScale", _loseTimeScale);
  v.Field("_durationOfLose", _durationOfLose);
  v.Field("_winTimeScale", _winTimeScale);
  v.Field("_durationOfWin", _durationOfWin);
  v.Field("_mainAudioName", _mainAudioName);
  v.Field("_musicSettings", _musicSettings);
  v.Field("_winSound", _winSound);
  v.Field("_loseSound", _loseSound);
  v.Field("_winCameraType", _winCameraType);
}

void LevelsManager::Awake() {
  SceneSingleton<LevelsManager>::Awake();
  Register();
  // The scene's own manager comes up at once (music included), as the state
  // machine reaches it through the levels service, never through Instance().
  if (!ExistingInstance() && GetSceneObject().Name() == StaticType().name) Instance();
}

void LevelsManager::Initialize() {
  SceneSingleton<LevelsManager>::Initialize();
  Register();
  SoundManager::Instance().PlayMainAudio(_mainAudioName, _musicSettings.ToPlaybackSettings());
}

// Called from both Awake and Initialize. The second call sets the same pointer again, and takes
// the service back if another manager has registered in between.
void LevelsManager::Register() {
  engine::Engine::Current().SetService<ILevelsService>(this);
  _isRegistered = true;
}

void LevelsManager::OnDestroy() {
  if (_isRegistered) {
    engine::Engine* running = engine::Engine::TryCurrent();
    // The slot is cleared only while it still points here, so a manager that registered later
    // keeps its place. TryCurrent allows for teardown when no engine is running any more.
    if (running && running->GetService<ILevelsService>() == this) running->SetService<ILevelsService>(nullptr);
    _isRegistered = false;
  }
  SceneSingleton<LevelsManager>::OnDestroy();
}

LevelBase* LevelsManager::CurrentLevel() const { return _currentLevel.Get(); }

engine::Transform* LevelsManager::IngameSpawnObjectsRoot() {
  LevelBase* level = _currentLevel.Get();
  return level ? level->IngameSpawnObjectsRoot() : nullptr;
}

engine::Transform* LevelsManager::CurrentGameCenter() {
  LevelBase* level = _currentLevel.Get();
  return level ? level->CurrentGameCenter() : nullptr;
}

void LevelsManager::InvokeGameInfo(GameInfoType type) { OnGameInfo.Invoke(type); }

void LevelsManager::CreateLevel() {
  // A result still waiting from the previous level would otherwise open its screen over the new
  // one and, after a win, advance the indices during play.
  CancelPendingResult();
  DestroyCurrentLevel();
  if (!_currentLocationsSettings) {
    engine::LogError("LevelsManager has no locations settings; no level is built");
    return;
  }
  const LocationInfo* location = PrepareLocation();
  if (!location) return;
  ApplyLocationLook(*location);
  const int levelIndex = StatisticsManager::Instance().CurrentLocationLevelIndex();
  // The index is read after PrepareLocation, which may have reset it to 0. That call also rejects
  // an empty location, so clamping a negative index to 0 gives a valid element.
  const LevelInfo& levelInfo = location->LocationLevels[static_cast<size_t>(levelIndex < 0 ? 0 : levelIndex)];
  if (LevelBase* level = BuildLevel(*location, levelIndex, levelInfo)) {
    // Set only after a successful build. On failure the reference stays empty from
    // DestroyCurrentLevel, which is how StartMatch knows to return to the menu.
    _currentLevel = engine::Ref<LevelBase>(level);
    level->OnLevelFinished.Add(this, &LevelsManager::OnLevelFinished);
  }
}

void LevelsManager::DestroyCurrentLevel() {
  LevelBase* level = _currentLevel.Get();
  // Cleared before Dispose, so code that asks for the current level during the teardown gets null
  // instead of a half-disposed level.
  _currentLevel.Reset();
  if (!level) return;
  level->Dispose();
  level->OnLevelFinished.Remove(this, &LevelsManager::OnLevelFinished);
  engine::Destroy(level->GetSceneObject());
}

const LocationInfo* LevelsManager::PrepareLocation() {
  StatisticsManager& statistics = StatisticsManager::Instance();
  const LocationInfo* location = _currentLocationsSettings->CurrentLocation();
  // In a location with three levels, winning level 2 saves index 3. The next CreateLevel finds 3
  // >= 3, sets the level index to 0, raises the location index by one and looks the location up
  // again, because the old pointer still refers to the finished one.
  if (location && statistics.CurrentLocationLevelIndex() >= static_cast<int>(location->LocationLevels.size())) {
    statistics.SetCurrentLocationLevelIndex(0);
    statistics.SetCurrentLocationIndex(statistics.CurrentLocationIndex() + 1);
    location = _currentLocationsSettings->CurrentLocation();
  }
  if (!location) {
    engine::LogError("LocationsSettings holds no location; no level is built");
    return nullptr;
  }
  if (location->LocationLevels.empty()) {
    engine::LogError("Location \"" + location->LocationName + "\" has no levels; no level is built");
    return nullptr;
  }
  return location;
}

void LevelsManager::ApplyLocationLook(const LocationInfo& location) const {
  engine::Renderer* renderer = engine::Renderer::Current();
  // Without a renderer the look is skipped, but the level is still built.
  if (!renderer) return;
  engine::RenderSettings& settings = renderer->Settings();
  settings.sky = engine::SkyMode::Gradient;
  settings.skyTop = location.SkyboxMaterial.Top;
  settings.skyHorizon = location.SkyboxMaterial.Horizon;
  settings.skyBottom = location.SkyboxMaterial.Bottom;
  settings.ambientColour = glm::vec3(location.EnvironmentColor);
  const FogConfiguration& fog = location.FogConfiguration;
  // Only the mode is switched off; colour, density and distances keep the previous location's
  // values, to be overwritten by the next location with fog.
  if (!fog.IsFog) {
    settings.fog = engine::FogMode::Off;
    return;
  }
  settings.fog = ToRenderFogMode(fog.Mode);
  settings.fogColour = fog.Color;
  settings.fogDensity = fog.Density;
  settings.fogStart = fog.Start;
  settings.fogEnd = fog.End;
}

LevelBase* LevelsManager::BuildLevel(const LocationInfo& location, int levelIndex, const LevelInfo& levelInfo) {
  if (!levelInfo.LevelTemplate) {
    engine::LogError("The template of " + LevelSlotName(location, levelIndex) + " is missing; no level is built");
    return nullptr;
  }
  // From here the copy is in the scene, so each failure below has to destroy it before returning
  // null.
  engine::SceneObject& copy = engine::Instantiate(*levelInfo.LevelTemplate);
  LevelBase* level = copy.GetComponent<LevelBase>();
  if (!level) {
    engine::LogError("Level template " + levelInfo.LevelTemplate->Name() + " has no LevelBase; no level is built");
    engine::Destroy(copy);
    return nullptr;
  }
  level->SetCurrentLevelInfo(levelInfo);
  level->Initialize();
  if (!level->Player()) {
    // The level has logged why it has no player.
    level->Dispose();
    engine::Destroy(copy);
    return nullptr;
  }
  return level;
}

void LevelsManager::StartMatch() {
  LevelBase* level = _currentLevel.Get();
  if (!level) {
    engine::LogWarning("No level was built to start; back to the menu");
    ReturnToMenu();
    return;
  }
  ScreensManager::Instance().HideScreen<MenuScreen>();
  // The game screen waits for the level's callback, so it opens once the match has begun, not
  // during the entry jump. The lambda captures nothing and so does not depend on this manager or
  // the level staying alive.
  level->StartMatch([] {
    const GameScreeenShowInfo info(true);
    ScreensManager::Instance().ShowScreen<GameScreen>(&info);
  });
  // Sent as soon as StartMatch returns, not from the callback, so an entry that is cancelled
  // midway has still been reported as a start.
  AnalyticsManager::Instance().SendLevelStart(level->LevelName());
}

void LevelsManager::ReturnToMenu() {
  // Not from inside the state change that is starting the match.
  DelayManager::Instance().ExecuteInOneFrame([] { GameStateManager::Instance().SetGameState(GameState::Menu); },
                                             this);
}

void LevelsManager::OnLevelFinished(bool isWin) {
  LevelBase* level = _currentLevel.Get();
  TimeManager::Instance().SetTimeScale(isWin ? _winTimeScale : _loseTimeScale);
  if (isWin && level) {
    if (CameraController* camera = level->CameraController()) camera->SetNewCameraInfo(_winCameraType, {}, {}, false);
  }
  // Must precede the next line, because it also clears _isResultPending. Stopping an earlier wait
  // keeps ShowResult from running twice and counting a win twice.
  CancelPendingResult();
  _isResultPending = true;
  // The wait is unscaled because the time scale has just been changed: at a scale of 0.2, a
  // one-second scaled wait would last five real seconds.
  _resultDelay =
      DelayManager::Instance().ExecuteInTimeUnscaled(isWin ? _durationOfWin : _durationOfLose, [this, isWin] {
        ShowResult(isWin);
      }, this);
  if (level) AnalyticsManager::Instance().SendLevelFinish(level->LevelName(), level->PlayTime(), isWin);
}

void LevelsManager::ShowResult(bool isWin) {
  // The wait is over, so the handle is dropped first; a CreateLevel triggered from the screens
  // below then has no running routine to stop.
  _resultDelay = {};
  _isResultPending = false;
  TimeManager::Instance().SetDefaultImmediate();
  ScreensManager& screens = ScreensManager::Instance();
  // A loss returns before the counters are touched, so the next CreateLevel builds the same level
  // again.
  if (!isWin) {
    SoundManager::Instance().PlaySxf(_loseSound);
    screens.ShowScreen<ResultLoseScreen>();
    return;
  }
  SoundManager::Instance().PlaySxf(_winSound);
  screens.ShowScreen<ResultWinScreen>();
  StatisticsManager& statistics = StatisticsManager::Instance();
  statistics.SetCompletedLevelsCount(statistics.CompletedLevelsCount() + 1);
  // The index may now equal the location's level count. That is left as it is until
  // PrepareLocation moves on to the next location. Both counters change after ShowScreen, so a
  // read made while the win screen opens gets the old values.
  statistics.SetCurrentLocationLevelIndex(statistics.CurrentLocationLevelIndex() + 1);
}

void LevelsManager::CancelPendingResult() {
  if (_resultDelay) {
    // Uses only a delay manager that already exists, so cancelling does not bring one up just to
    // stop a routine.
    if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(_resultDelay);
  }
  _resultDelay = {};
  _isResultPending = false;
}
