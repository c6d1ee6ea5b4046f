#pragma once
// A control that picks one of a list of options. A tap opens the list in front of
// everything on its root canvas, with a clear blocker behind it that closes the
// list when tapped; tapping an option picks it and closes the list.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class Dropdown final : public Selectable, public IPointerClickHandler {
  ENGINE_TYPE(Dropdown)
 public:
  const std::vector<std::string>& Options() const { return options_; }
  void SetOptions(std::vector<std::string> options);
  int Value() const { return value_; }
  // Clamped into the options; raises OnValueChanged when the value changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  Text* CaptionText() const { return captionText_.Get(); }
  void SetCaptionText(Text* text) { captionText_ = text; }

  bool IsExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  // The option items of the open list, in order (empty when closed).
  std::vector<SceneObject*> Items() const;

  void OnPointerClick(PointerEventData& data) override;

  Event<int> OnValueChanged;

  void Reflect(FieldVisitor& v) override;

 protected:
  void Start() override { RefreshCaption(); }
  void OnDisable() override;

 private:
  void RefreshCaption();

  std::vector<std::string> options_;
  int value_ = 0;
  Ref<Text> captionText_;
  float itemHeight_ = 96.0f;  // canvas pixels
  float itemFontSize_ = 40.0f;
  Ref<SceneObject> list_;
  Ref<SceneObject> blocker_;
};

}  // namespace engine
