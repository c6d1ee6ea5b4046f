#pragma once
// A button with two looks, on and off. Its owner gives it a click step and a
// query for which look applies before the screen shows; each show wires the
// click and applies the look, each hide unwires it. A click runs the step, then
// applies the look the query gives now.
#include <functional>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "ui/i_screen_component.h"

class SwitchableUiImage : public engine::Component, public IScreenComponent {
  ENGINE_TYPE(SwitchableUiImage)

 public:
  using IsActive = std::function<bool()>;

  // Either may be empty: no step, or always the off look.
  void Initialize(std::function<void()> clickCallback, IsActive activeDelegate);
  // The look of activeDelegate().
  void Refresh();
  virtual void Refresh(bool isActive);

  engine::Button* GetButton() const { return _button.Get(); }

  void Create() override {}
  void Initialize(const ScreenBaseShowInfo* /*info*/) override {}
  void Show() override;
  void Hide() override;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  void OnClick();

  engine::Ref<engine::Button> _button;
  std::string _enabledImage;   // sprite paths
  std::string _disabledImage;
  std::function<void()> _clickCallback;
  IsActive _activeDelegate;
};
