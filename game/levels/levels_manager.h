#pragma once
// Picks the level of the current location, builds it with the location's look,
// starts it when play is tapped and turns its end into the result screens.
//  - Progress is the statistics manager's location and level indices; they
//    move only when the win screen shows, after the real-time wait.
//  - A level that cannot be built (missing template, no level component, no
//    player) is logged once by name and left out; starting the match then
//    returns to the menu and the counters stay as they were.
//  - It is the game's ILevelsService while it lives.
#include <memory>
#include <string>

#include "core/scene_singleton.h"
#include "core/seams/levels_service.h"
#include "core/time_change_info.h"
#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "levels/game_info_type.h"
#include "levels/locations_settings.h"
#include "levels/music_settings.h"

class LevelBase;

class LevelsManager : public SceneSingleton<LevelsManager>, public ILevelsService {
  ENGINE_TYPE(LevelsManager)

 public:
  engine::Event<GameInfoType> OnGameInfo;

  void Reflect(engine::FieldVisitor& v) override;
  void Initialize() override;

  void CreateLevel() override;
  void StartMatch() override;
  void InvokeGameInfo(GameInfoType type);

  LevelBase* CurrentLevel() const;
  const std::shared_ptr<LocationsSettings>& CurrentLocationsSettings() const { return _currentLocationsSettings; }
  const TimeChangeInfo& LoseTimeScale() const { return _loseTimeScale; }
  // Whether a finished level's result is still being waited for.
  bool IsResultPending() const { return _isResultPending; }

  // ILevelsService
  engine::Transform* IngameSpawnObjectsRoot() override;
  engine::Transform* CurrentGameCenter() override;

 protected:
  // Registered as the levels service already here, so the state machine finds
  // a manager that sits in the scene before anything has asked for it.
  void Awake() override;
  void OnDestroy() override;

 private:
  void Register();
  void DestroyCurrentLevel();
  void CancelPendingResult();
  // The location at the saved index, moving on to the next location once the
  // saved level index has run past the current one's levels.
  const LocationInfo* PrepareLocation();
  void ApplyLocationLook(const LocationInfo& location) const;
  LevelBase* BuildLevel(const LocationInfo& location, int levelIndex, const LevelInfo& levelInfo);
  void OnLevelFinished(bool isWin);
  void ShowResult(bool isWin);
  void ReturnToMenu();

  std::shared_ptr<LocationsSettings> _currentLocationsSettings;
  TimeChangeInfo _loseTimeScale{0.2f, 0.0f};
  float _durationOfLose = 1.0f;  // seconds, real time
  TimeChangeInfo _winTimeScale{0.2f, 0.0f};
  float _durationOfWin = 1.0f;  // seconds, real time
  std::string _mainAudioName;
  MusicSettings _musicSettings;
  std::string _winSound;
  std::string _loseSound;
  std::string _winCameraType;

  engine::Ref<LevelBase> _currentLevel;
  engine::RoutineHandle _resultDelay;
  bool _isResultPending = false;
  bool _isRegistered = false;
};
