#pragma once
// The script driver's view of a UiSystem: taps go to the centre of what the
// UiSystem finds. A button's kind is the class of the first component on it
// that is neither one of the engine's own interface components nor a kind the
// host marked as decoration (a press sound, a scale pop), else the control's
// class. Its field is the name of the reference field, on the nearest component
// of an object above it (its screen), that holds the button or a component of it.
#include <vector>

#include "engine/host/script_interface.h"

namespace engine {

class SceneObject;
class UiSystem;
struct TypeInfo;

class UiScriptInterface final : public ScriptInterface {
 public:
  explicit UiScriptInterface(UiSystem& ui) : ui_(ui) {}  // which outlives this

  TapTarget FindTapTarget(std::string_view path) override;
  std::vector<Button> VisibleButtons() override;

  // Component classes (and their subclasses) that only dress a button and say nothing of what it does.
  void SetDecorationKinds(std::vector<const TypeInfo*> kinds) { decorations_ = std::move(kinds); }

  std::string KindOf(const SceneObject& button) const;
  // Empty when no component above the button refers to it.
  static std::string FieldOf(const SceneObject& button);

 private:
  UiSystem& ui_;
  std::vector<const TypeInfo*> decorations_;
};

}  // namespace engine
