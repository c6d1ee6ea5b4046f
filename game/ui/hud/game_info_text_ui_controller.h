#pragma once
// A short information text of the game screen (such as a door that needs a
// card). One at a time: an info raised while another shows is dropped. The
// panel frees itself when its hide animation reports its end on the bus.
#include <memory>
#include <string>
#include <vector>

#include "core/events/i_event_handler.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/text.h"
#include "levels/game_info_type.h"
#include "levels/game_screen_info_text_settings.h"
#include "ui/i_screen_component.h"

class GameInfoTextUiController : public engine::Component, public IScreenComponent, public IEventHandler {
  ENGINE_TYPE(GameInfoTextUiController)

 public:
  static constexpr const char* kShowTrigger = "Show";
  static constexpr const char* kHideTrigger = "Hide";

  struct TextInfo {
    GameInfoType Type = GameInfoType::None;
    std::shared_ptr<GameScreenInfoTextSettings> Settings;

    void Reflect(engine::FieldVisitor& v);
  };

  void Create() override {}
  void Initialize(const ScreenBaseShowInfo*) override {}
  void Show() override;
  void Hide() override;

  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override;
  bool IsPlaying() const { return _isPlaying; }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnDestroy() override;

 private:
  void OnGameInfo(GameInfoType type);
  void SwitchPanel(bool isActive);
  // Forgets a showing info's pending hide and its wait for the hide's end.
  void StopPlaying();

  engine::Ref<engine::Animator> _infoAnimator;
  engine::Ref<engine::Text> _infoText;
  std::vector<TextInfo> _availableSettings;

  bool _isPlaying = false;
  bool _isListeningToHide = false;
  bool _isSubscribed = false;
  engine::RoutineHandle _hideDelay;
};
