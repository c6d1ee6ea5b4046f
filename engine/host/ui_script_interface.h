#pragma once
// The script driver's view of a UiSystem: taps go to the centre of what the
// UiSystem finds, and a button's kind is the class of the first component on it
// that is not one of the engine's own interface components (the game's button
// behaviour), or the control's class when there is none.
#include "engine/host/script_interface.h"

namespace engine {

class SceneObject;
class UiSystem;

class UiScriptInterface final : public ScriptInterface {
 public:
  explicit UiScriptInterface(UiSystem& ui) : ui_(ui) {}  // which outlives this

  TapTarget FindTapTarget(std::string_view path) override;
  std::vector<Button> VisibleButtons() override;

  static std::string KindOf(const SceneObject& button);

 private:
  UiSystem& ui_;
};

}  // namespace engine
