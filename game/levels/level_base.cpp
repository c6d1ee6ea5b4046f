/*
 * Runs one level from setup to a single win or loss. Initialize collects characters and card
 * triggers, creates the player and wires events; StartMatch leads to CompleteStart, which enables
 * the player, starts the characters and counts the cards. Deaths and controller events end in
 * FinishLevel, where _isLevelFinished keeps the result from being reported twice. A first player
 * death after a saved checkpoint leads to a revive offer and a newly created player instead.
 * Dispose undoes the wiring.
 */
#include "levels/level_base.h"

#include <cmath>

#include "camera/camera_controller.h"
#include "camera/camera_types.h"
#include "characters/animation/look_at_camera_object.h"
#include "characters/animation/player_animation_controller.h"
#include "characters/enemy_character.h"
#include "characters/hostage_character.h"
#include "characters/player_character.h"
#include "characters/stages/character_flight_slicer_controller.h"
#include "core/delay_manager.h"
#include "core/game_manager.h"
#include "core/time_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "levels/developer_options.h"
#include "levels/level_start_controller.h"
#include "levels/level_targets_controller.h"
#include "levels/levels_manager.h"
#include "levels/stages/character_slicing_level_controller.h"
#include "levels/stages/flight_slicer_level_controller.h"
#include "levels/stages/vantrel_level_controller.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/revive_screen.h"
#include "ui/screens/revive_screen_show_info.h"
#include "ui/screens_manager.h"
#include "world/triggers/pick_up_key_card_trigger.h"

ENGINE_DEFINE_TYPE(LevelBase, engine::Component)

namespace {

float DelayToShowRevive() { return GameManager::SceneSettings()->DelayToShowRevive; }

// Null when the reference resolves to nothing, so callers of the transform accessors below must
// check.
engine::Transform* TransformOf(const engine::Ref<engine::SceneObject>& object) {
  engine::SceneObject* found = object.Get();
  return found ? &found->GetTransform() : nullptr;
}

}  // namespace

void LevelBase::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_cameraController", _cameraController);
  v.Field("_finalPoint", _finalPoint);
  v.Field("_flightSlicerController", _flightSlicerController);
  v.Field("_characterSlicingLevelController", _characterSlicingLevelController);
  v.Field("_vantrelLevelController", _vantrelLevelController);
  v.Field("_levelStartController", _levelStartController);
  v.Field("_targetsController", _targetsController);
  v.Field("_levelType", _levelType);
  v.Field("_ingameSpawnObjectsRoot", _ingameSpawnObjectsRoot);
  v.Field("_playerTemplate", _playerTemplate);
  v.Field("_startPlayerObjectSwitchInfos", _startPlayerObjectSwitchInfos);
}

PlayerCharacter* LevelBase::Player() const { return _player.Get(); }
::CameraController* LevelBase::CameraController() const { return _cameraController.Get(); }
engine::Transform* LevelBase::FinalPoint() const { return TransformOf(_finalPoint); }
engine::Transform* LevelBase::IngameSpawnObjectsRoot() const { return TransformOf(_ingameSpawnObjectsRoot); }
engine::Transform* LevelBase::CurrentGameCenter() const { return TransformOf(_currentGameCenter); }
LevelTargetsController* LevelBase::TargetsController() const { return _targetsController.Get(); }
FlightSlicerLevelController* LevelBase::FlightSlicerController() const { return _flightSlicerController.Get(); }
LevelStartController* LevelBase::StartController() const { return _levelStartController.Get(); }
::VantrelLevelController* LevelBase::VantrelLevelController() const { return _vantrelLevelController.Get(); }

::CharacterSlicingLevelController* LevelBase::CharacterSlicingLevelController() const {
  return _characterSlicingLevelController.Get();
}

void LevelBase::SetCurrentGameCenter(engine::Transform* center) {
  _currentGameCenter = engine::Ref<engine::SceneObject>(center ? &center->GetSceneObject() : nullptr);
}

// Leaves out references that no longer resolve. The list is built anew on each call, so changes to
// _characters don't disturb a loop over it.
std::vector<CharacterBase*> LevelBase::Characters() const {
  std::vector<CharacterBase*> characters;
  for (const engine::Ref<CharacterBase>& character : _characters) {
    if (CharacterBase* live = character.Get()) characters.push_back(live);
  }
  return characters;
}

std::string LevelBase::LevelName() const {
  return _currentLevelInfo.LevelTemplate ? _currentLevelInfo.LevelTemplate->Name() : std::string();
}

int LevelBase::PlayTime() const {
  const double now = engine::Engine::Current().GetTime().RealtimeSinceStartup();
  // Rounded to the nearest second: 12.4 gives 12 and 12.5 gives 13.
  return static_cast<int>(std::lround(now - _levelStartTime));
}

void LevelBase::Initialize() {
  // Set before CreatePlayer can fail, so that Dispose still cleans up a level that was only partly
  // set up.
  _isInitialized = true;
  // Collected before the player is created under this object, so the new player is not in
  // _characters and is handled separately through _player.
  for (CharacterBase* character : GetSceneObject().GetComponentsInChildren<CharacterBase>()) {
    _characters.emplace_back(character);
  }
  for (PickUpKeyCardTrigger* trigger : GetSceneObject().GetComponentsInChildren<PickUpKeyCardTrigger>()) {
    _keyCardTriggers.emplace_back(trigger);
  }

  // Without a player the rest of the setup is skipped: the camera, characters and controllers are
  // not initialised, and StartMatch logs an error and returns without running its callback.
  if (!CreatePlayer()) return;
  SetCurrentGameCenter(&_player->GetTransform());

  ::CameraController* camera = _cameraController.Get();
  if (camera) {
    camera->Initialize();
    for (LookAtCameraObject* look : GetSceneObject().GetComponentsInChildren<LookAtCameraObject>(true)) {
      look->SetLookTarget(&camera->GetTransform());
    }
  }

  for (CharacterBase* character : Characters()) {
    character->Initialize();
    // Enemy deaths are counted and a hostage's death loses the level; other characters are
    // initialised but get no handler.
    if (dynamic_cast<EnemyCharacter*>(character)) {
      character->OnCharacterKilled.Add(this, &LevelBase::OnEnemyCharacterKilled);
    } else if (dynamic_cast<HostageCharacter*>(character)) {
      character->OnCharacterKilled.Add(this, &LevelBase::OnHostageKilled);
    }
  }

  if (LevelStartController* start = _levelStartController.Get()) start->SetupOnStartPoint(_player->GetTransform());

  if (FlightSlicerLevelController* flight = _flightSlicerController.Get()) {
    flight->Initialize();
    flight->OnCompletedEvent.Add(this, &LevelBase::OnFlightSlicerCompleted);
  }

  if (camera && _levelStartController) camera->SetCurrentTarget(_levelStartController->FinishPoint());

  if (LevelTargetsController* targets = _targetsController.Get()) targets->Initialize();

  // The player is held switched off here until CompleteStart turns the same objects and activities
  // back on.
  _player->SwitchPlayerObjectActivity(_startPlayerObjectSwitchInfos, false);
  _player->SwitchCharacterAvailability(false, CharacterActivityType::All);

  if (::VantrelLevelController* vantrel = _vantrelLevelController.Get()) {
    vantrel->Initialize();
    vantrel->OnCompletedEvent.Add(this, &LevelBase::OnVantrelCompleted);
    vantrel->OnLoseEvent.Add(this, &LevelBase::OnVantrelLost);
  }

  if (DeveloperOptions::IsWinKeyEnabled()) {
    if (auto* input = engine::Engine::Current().GetService<engine::Input>()) {
      // The id is kept so that Dispose can remove the listener. The switch is read only here, so
      // turning it on later does not affect a level already initialised.
      _developerKeyListener = input->OnKey.Add([this](const engine::KeyEvent& key) { OnDeveloperKey(key); }, this);
    }
  }
}

bool LevelBase::CreatePlayer() {
  // This also runs on a revive. The previous player's handlers come off first, so a late event
  // from it cannot end the level the new player is in.
  UnwirePlayer();
  if (!_playerTemplate) {
    engine::LogError("Level " + GetSceneObject().Name() + " has no player template; the level cannot start");
    return false;
  }
  engine::SceneObject& copy = engine::Instantiate(*_playerTemplate, &GetTransform());
  PlayerCharacter* player = copy.GetComponent<PlayerCharacter>();
  if (!player) {
    engine::LogError("Player template " + _playerTemplate->Name() + " of level " + GetSceneObject().Name() +
                     " has no PlayerCharacter; the level cannot start");
    // The copy already sits under the level, so it has to be removed when it can't be used.
    engine::Destroy(copy);
    return false;
  }
  _player = engine::Ref<PlayerCharacter>(player);
  // Handlers are attached before Initialize, so an event raised during it still reaches the level.
  player->OnCharacterKilled.Add(this, &LevelBase::OnPlayerKilled);
  if (CharacterFlightSlicerController* slicer = player->CharacterFlightSlicerController()) {
    slicer->OnFlightSlicerDestroyed.Add(this, &LevelBase::OnFlightSlicerDestroyed);
  }
  player->Initialize();
  return true;
}

void LevelBase::UnwirePlayer() {
  PlayerCharacter* player = _player.Get();
  if (!player) return;
  player->OnCharacterKilled.Remove(this, &LevelBase::OnPlayerKilled);
  if (CharacterFlightSlicerController* slicer = player->CharacterFlightSlicerController()) {
    slicer->OnFlightSlicerDestroyed.Remove(this, &LevelBase::OnFlightSlicerDestroyed);
  }
}

void LevelBase::StartMatch(Callback callback) {
  // Taken before the start sequence, so PlayTime includes the time that sequence takes.
  _levelStartTime = engine::Engine::Current().GetTime().RealtimeSinceStartup();
  PlayerCharacter* player = _player.Get();
  if (!player) {
    engine::LogError("Level " + GetSceneObject().Name() + " has no player to start");
    return;
  }
  LevelStartController* start = _levelStartController.Get();
  if (!start) {
    // With no start controller there is no lead-in to wait for, and the match starts within this
    // call.
    CompleteStart(callback);
    return;
  }
  // The callback may run after the level is gone, so it holds a Ref and does nothing if that no
  // longer resolves.
  engine::Ref<LevelBase> self(this);
  start->PrepareStart(*player, [self, callback] {
    if (LevelBase* level = self.Get()) level->CompleteStart(callback);
  });
}

void LevelBase::CompleteStart(const Callback& callback) {
  if (PlayerCharacter* player = _player.Get()) {
    player->SwitchCharacterAvailability(true, CharacterActivityType::All);
    player->SwitchPlayerObjectActivity(_startPlayerObjectSwitchInfos, true);
  }
  for (CharacterBase* character : Characters()) character->StartMatch();
  CountKeyCards();
  FocusCameraOnPlayer();
  if (callback) callback();
}

// Builds a pair per card type, picked in Item1 and total in Item2. Two red triggers give (0, 1)
// and then (0, 2), with a change event for each. Running it again would add the remaining triggers
// to the totals a second time; a revive does not come through here, so the cards already picked
// are kept.
void LevelBase::CountKeyCards() {
  for (const engine::Ref<PickUpKeyCardTrigger>& trigger : _keyCardTriggers) {
    const PickUpKeyCardTrigger* pickup = trigger.Get();
    if (!pickup) continue;
    const KeyCardType type = pickup->KeyCardType();
    auto [it, isNew] = _pickedKeyCards.try_emplace(type, 0, 1);
    if (!isNew) it->second.SetItem2(it->second.Item2() + 1);
    OnKeyCardsCountChanged.Invoke(type, it->second);
  }
}

// Aims at the player's centre point, or at its own transform when it has none. Without a camera
// the callback runs at once, so whatever waits for it still goes ahead.
void LevelBase::FocusCameraOnPlayer(Callback callback) {
  PlayerCharacter* player = _player.Get();
  if (player) SetCurrentGameCenter(&player->GetTransform());
  ::CameraController* camera = _cameraController.Get();
  if (!camera) {
    if (callback) callback();
    return;
  }
  if (player) camera->SetCurrentTarget(player->CenterPoint() ? player->CenterPoint() : &player->GetTransform());
  camera->SetNewCameraInfo(CameraTypes::ThirdPersonCamera, std::move(callback), {}, false);
}

void LevelBase::OnEnemyCharacterKilled(CharacterBase* character) {
  ++_killsCount;
  OnEnemyKilled.Invoke(character);
}

void LevelBase::OnHostageKilled(CharacterBase*) { FinishLevel(false); }

// The first death with a checkpoint saved switches to the lose time scale and offers a revive
// after a delay. A death without a checkpoint, or after a revive was used, loses the level.
// Further kill events while an offer is pending are ignored.
void LevelBase::OnPlayerKilled(CharacterBase*) {
  if (_isLevelFinished || _isReviveOffered) return;
  if (_isRevived || !_currentCheckpointInfo) {
    FinishLevel(false);
    return;
  }
  _isReviveOffered = true;
  TimeManager::Instance().SetTimeScale(LevelsManager::Instance().LoseTimeScale());
  // Unscaled, so the changed time scale does not stretch or shorten the wait. The handle is what
  // lets CancelReviveOffer stop it.
  _reviveDelay = DelayManager::Instance().ExecuteInTimeUnscaled(DelayToShowRevive(), [this] { ShowReviveOffer(); }, this);
}

void LevelBase::ShowReviveOffer() {
  // The delay has run, so its handle is cleared and CancelReviveOffer has nothing left to stop.
  _reviveDelay = {};
  TimeManager::Instance().SetDefaultImmediate();
  engine::Ref<LevelBase> self(this);
  ShowReviveScreen([self](bool isRevive) {
    if (LevelBase* level = self.Get()) level->OnReviveAnswer(isRevive);
  });
}

void LevelBase::ShowReviveScreen(std::function<void(bool)> answer) {
  // The info lives only for this call, so the screen must take the answer callback out of it
  // before ShowScreen returns.
  const ReviveScreenShowInfo info(std::move(answer));
  ScreensManager::Instance().ShowScreen<ReviveScreen>(&info);
}

void LevelBase::OnReviveAnswer(bool isRevive) {
  // A late answer (the level already finished) or a second one changes nothing.
  if (_isLevelFinished || !_isReviveOffered) return;
  _isReviveOffered = false;
  if (!isRevive) {
    FinishLevel(false);
    return;
  }
  // From here on the next death loses the level, which limits it to one revive.
  _isRevived = true;
  LoadCheckpoint();
  ScreensManager::Instance().ShowScreen<GameScreen>();
}

void LevelBase::LoadCheckpoint() {
  TimeManager::Instance().SetDefaultImmediate();
  if (::CameraController* camera = _cameraController.Get()) camera->SetAdditionalPositionOffset(0.0f);
  if (!CreatePlayer()) {
    FinishLevel(false);
    return;
  }
  // Read without a check, because OnPlayerKilled offers a revive only once a checkpoint has been
  // saved.
  _player->GetTransform().SetPosition(_currentCheckpointInfo->PlayerPosition);
  // The game centre still refers to the previous player until this runs.
  FocusCameraOnPlayer();
}

void LevelBase::CancelReviveOffer() {
  if (_reviveDelay) {
    // Dispose comes through here too, when the delay manager may already be gone; then only the
    // level's own state is cleared.
    if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(_reviveDelay);
  }
  _reviveDelay = {};
  _isReviveOffered = false;
}

void LevelBase::OnFlightSlicerDestroyed() { FinishLevel(false); }

// Runs as a chain: the slicer is destroyed, the default time scale returns, the camera goes back
// to the player, and then the completed event is raised. Both callbacks check that the level still
// exists. Without a slicer the chain starts directly at the time scale.
void LevelBase::OnFlightSlicerCompleted() {
  engine::Ref<LevelBase> self(this);
  auto afterSlicer = [self] {
    LevelBase* level = self.Get();
    if (!level) return;
    TimeManager::Instance().SetTimeScale(TimeChangeInfo::Default);
    level->FocusCameraOnPlayer([self] {
      if (LevelBase* focused = self.Get()) focused->OnFlightSlicerCompletedEvent.Invoke();
    });
  };
  PlayerCharacter* player = _player.Get();
  CharacterFlightSlicerController* slicer = player ? player->CharacterFlightSlicerController() : nullptr;
  if (slicer) {
    slicer->DestroyFlightSlicer(afterSlicer);
  } else {
    afterSlicer();
  }
}

void LevelBase::OnVantrelCompleted() {
  TimeManager::Instance().SetDefaultImmediate();
  FocusCameraOnPlayer();
}

void LevelBase::OnVantrelLost() { FinishLevel(false); }

void LevelBase::PickCard(KeyCardType type) {
  auto it = _pickedKeyCards.find(type);
  if (it == _pickedKeyCards.end()) {
    // No pickup trigger of this type was counted at the start; count this card as the only one.
    engine::LogWarning("Level " + GetSceneObject().Name() + " picked a key card of a type it has no pickup trigger for");
    it = _pickedKeyCards.try_emplace(type, 0, 1).first;
  }
  // With two triggers of a type the pair goes from (0, 2) to (1, 2) to (2, 2); a type that was not
  // counted goes straight to (1, 1).
  it->second.SetItem1(it->second.Item1() + 1);
  OnKeyCardsCountChanged.Invoke(type, it->second);
}

// Only compares and spends nothing: with one red card picked, a count of 1 passes and a count of 2
// fails. A type without an entry fails even for a count of 0. The failure event and message are
// sent only when shouldReportFailure is set, so a silent check is possible.
bool LevelBase::HasCard(KeyCardType cardType, int count, bool shouldReportFailure) {
  const auto it = _pickedKeyCards.find(cardType);
  if (it != _pickedKeyCards.end() && it->second.Item1() >= count) return true;
  if (!shouldReportFailure) return false;
  OnKeyCardNotFound.Invoke(cardType);
  LevelsManager::Instance().InvokeGameInfo(GameInfoType::FailureOpenCardDoor);
  return false;
}

void LevelBase::SaveCheckPoint() {
  // Replaces the earlier checkpoint, or keeps it when there is no player. Holding a value here is
  // what makes a revive possible.
  if (PlayerCharacter* player = _player.Get()) _currentCheckpointInfo = CheckpointInfo{player->GetTransform().Position()};
}

void LevelBase::CompleteLevel() {
  // Checked here as well as in FinishLevel, so the finish animation cannot start on a level that
  // is already over.
  if (_isLevelFinished) return;
  if (PlayerCharacter* player = _player.Get()) {
    if (PlayerAnimationController* animation = player->PlayerAnimationController()) animation->PlayFinish();
  }
  FinishLevel(true);
}

void LevelBase::FinishLevel(bool isWin) {
  if (_isLevelFinished) return;
  if (PlayerCharacter* player = _player.Get()) {
    player->SwitchCharacterAvailability(false, CharacterActivityType::FullInput);
    player->SwitchIdleEffectActivity(false);
  }
  // Set before the event is raised, so a listener that leads back into FinishLevel returns at
  // once, and a late revive answer is ignored.
  _isLevelFinished = true;
  // Stops a pending delay that would otherwise open the revive screen over a finished level.
  CancelReviveOffer();
  TimeManager::Instance().SetDefaultImmediate();
  OnLevelFinished.Invoke(isWin);
}

void LevelBase::OnDeveloperKey(const engine::KeyEvent& key) {
  // Reacts to the press and not the release, and calls FinishLevel directly, so the finish
  // animation is not played.
  if (key.pressed && key.key == kDeveloperWinKey && _player) FinishLevel(true);
}

void LevelBase::Dispose() {
  // A repeated call, or one on a level that was never initialised, stops here and does not raise
  // OnLevelDisposed.
  if (!_isInitialized) return;
  _isInitialized = false;
  for (CharacterBase* character : Characters()) {
    // Only living characters are disposed, but handlers come off the dead ones too. Both removals
    // run for each character, whichever handler it was given.
    if (character->IsAlive()) character->Dispose();
    character->OnCharacterKilled.Remove(this, &LevelBase::OnEnemyCharacterKilled);
    character->OnCharacterKilled.Remove(this, &LevelBase::OnHostageKilled);
  }
  UnwirePlayer();
  if (FlightSlicerLevelController* flight = _flightSlicerController.Get()) {
    flight->OnCompletedEvent.Remove(this, &LevelBase::OnFlightSlicerCompleted);
    flight->Dispose();
  }
  if (LevelTargetsController* targets = _targetsController.Get()) targets->Dispose();
  // Never initialised by the level, but an open slicing window ends with it.
  if (::CharacterSlicingLevelController* slicing = _characterSlicingLevelController.Get()) slicing->Dispose();
  if (::VantrelLevelController* vantrel = _vantrelLevelController.Get()) {
    vantrel->Dispose();
    vantrel->OnCompletedEvent.Remove(this, &LevelBase::OnVantrelCompleted);
    vantrel->OnLoseEvent.Remove(this, &LevelBase::OnVantrelLost);
  }
  // A start sequence begun by StartMatch may still be under way.
  if (LevelStartController* start = _levelStartController.Get()) start->Cancel();
  if (::CameraController* camera = _cameraController.Get()) camera->Dispose();
  CancelReviveOffer();
  // An id of 0 means no listener was added, as when the developer key is off.
  if (_developerKeyListener != 0) {
    if (auto* input = engine::Engine::Current().GetService<engine::Input>()) input->OnKey.Remove(_developerKeyListener);
    _developerKeyListener = 0;
  }
  // Raised last, so listeners see a level whose controllers are disposed and whose revive offer is
  // cancelled.
  OnLevelDisposed.Invoke();
}
