#pragma once
// One playable level: its characters, triggers, camera, start curve and stage
// controllers. The levels manager copies its template, sets CurrentLevelInfo,
// calls Initialize, StartMatch, and Dispose before destroying it.
//  - The level makes the player from its template, counts kills, keeps the key
//    cards, stores one checkpoint, offers one revive, and decides win or loss.
//  - Once finished, nothing changes it any more: later deaths, a late revive
//    answer and a second finish are ignored, and a pending revive offer is dropped.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/player_object_switch_info.h"
#include "core/i_full_inititable.h"
#include "core/utils/pair.h"
#include "engine/assets/template.h"
#include "engine/core/event.h"
#include "engine/platform/input.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "levels/checkpoint_info.h"
#include "levels/key_card_type.h"
#include "levels/level_info.h"
#include "levels/level_type.h"

class CameraController;
class CharacterBase;
class CharacterSlicingLevelController;
class FlightSlicerLevelController;
class LevelStartController;
class LevelTargetsController;
class PickUpKeyCardTrigger;
class PlayerCharacter;
class VantrelLevelController;

class LevelBase : public engine::Component, public IFullInititable {
  ENGINE_TYPE(LevelBase)

 public:
  using Callback = std::function<void()>;
  using KeyCardsCount = Pair<int, int>;  // picked, present in the level

  // Wins the level at once, only while DeveloperOptions has the win key on.
  static constexpr const char* kDeveloperWinKey = "Space";

  engine::Event<> OnLevelDisposed;
  engine::Event<CharacterBase*> OnEnemyKilled;
  engine::Event<bool> OnLevelFinished;  // true for a win
  engine::Event<KeyCardType, KeyCardsCount> OnKeyCardsCountChanged;
  engine::Event<KeyCardType> OnKeyCardNotFound;
  engine::Event<> OnFlightSlicerCompletedEvent;

  void Reflect(engine::FieldVisitor& v) override;

  // A level without a player template logs it and stays without a player.
  void Initialize() override;
  void Dispose() override;
  // Runs the entry jump; `callback` runs once the match has begun.
  void StartMatch(Callback callback);

  void PickCard(KeyCardType type);
  bool HasCard(KeyCardType cardType, int count, bool shouldReportFailure);
  void SaveCheckPoint();
  // The player's finish animation, then the level is won.
  void CompleteLevel();
  void FinishLevel(bool isWin);

  PlayerCharacter* Player() const;
  ::CameraController* CameraController() const;
  engine::Transform* FinalPoint() const;
  engine::Transform* IngameSpawnObjectsRoot() const;
  engine::Transform* CurrentGameCenter() const;
  void SetCurrentGameCenter(engine::Transform* center);
  LevelTargetsController* TargetsController() const;
  FlightSlicerLevelController* FlightSlicerController() const;
  ::CharacterSlicingLevelController* CharacterSlicingLevelController() const;
  ::VantrelLevelController* VantrelLevelController() const;
  LevelStartController* StartController() const;
  ::LevelType LevelType() const { return _levelType; }

  int KillsCount() const { return _killsCount; }
  const std::map<KeyCardType, KeyCardsCount>& PickedKeyCards() const { return _pickedKeyCards; }
  const LevelInfo& CurrentLevelInfo() const { return _currentLevelInfo; }
  void SetCurrentLevelInfo(LevelInfo info) { _currentLevelInfo = std::move(info); }
  // The name of the level template's root object; empty without one.
  std::string LevelName() const;
  // Real seconds since the match started, rounded to the nearest second.
  int PlayTime() const;
  bool IsRevived() const { return _isRevived; }
  bool HasCheckpoint() const { return _currentCheckpointInfo.has_value(); }
  const std::optional<CheckpointInfo>& CurrentCheckpointInfo() const { return _currentCheckpointInfo; }
  bool IsLevelFinished() const { return _isLevelFinished; }
  // Whether the player has died and the revive offer (or its delay) is pending.
  bool IsReviveOffered() const { return _isReviveOffered; }
  // The characters gathered at Initialize: enemies and hostages, not the player.
  std::vector<CharacterBase*> Characters() const;

 protected:
  // Shows the revive offer; `answer` gets true for a revive.
  virtual void ShowReviveScreen(std::function<void(bool)> answer);

  engine::Ref<::CameraController> _cameraController;
  engine::Ref<engine::SceneObject> _finalPoint;
  engine::Ref<PlayerCharacter> _player;

 private:
  bool CreatePlayer();
  void UnwirePlayer();
  void FocusCameraOnPlayer(Callback callback = {});
  void CompleteStart(const Callback& callback);
  void CountKeyCards();

  void OnEnemyCharacterKilled(CharacterBase* character);
  void OnHostageKilled(CharacterBase* character);
  void OnPlayerKilled(CharacterBase* character);
  void OnFlightSlicerDestroyed();
  void OnFlightSlicerCompleted();
  void OnVantrelCompleted();
  void OnVantrelLost();
  void OnReviveAnswer(bool isRevive);
  void LoadCheckpoint();
  void ShowReviveOffer();
  void OnDeveloperKey(const engine::KeyEvent& key);
  void CancelReviveOffer();

  engine::Ref<FlightSlicerLevelController> _flightSlicerController;
  engine::Ref<::CharacterSlicingLevelController> _characterSlicingLevelController;
  engine::Ref<::VantrelLevelController> _vantrelLevelController;
  engine::Ref<LevelStartController> _levelStartController;
  engine::Ref<LevelTargetsController> _targetsController;
  ::LevelType _levelType = ::LevelType::Default;
  engine::Ref<engine::SceneObject> _ingameSpawnObjectsRoot;
  std::shared_ptr<const engine::Template> _playerTemplate;
  std::vector<PlayerObjectSwitchInfo> _startPlayerObjectSwitchInfos;

  bool _isRevived = false;
  double _levelStartTime = 0.0;  // real seconds since the application started
  bool _isLevelFinished = false;
  std::optional<CheckpointInfo> _currentCheckpointInfo;
  std::vector<engine::Ref<CharacterBase>> _characters;
  std::vector<engine::Ref<PickUpKeyCardTrigger>> _keyCardTriggers;
  std::map<KeyCardType, KeyCardsCount> _pickedKeyCards;
  int _killsCount = 0;
  LevelInfo _currentLevelInfo;
  engine::Ref<engine::SceneObject> _currentGameCenter;

  bool _isReviveOffered = false;
  engine::RoutineHandle _reviveDelay;
  engine::ListenerId _developerKeyListener = 0;
  bool _isInitialized = false;
};
