#pragma once
// An on/off control: a tap flips it; its graphic (a check mark) shows while on.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
  ENGINE_TYPE(Toggle)
 public:
  bool IsOn() const { return isOn_; }
  // Raises OnValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* graphic) { graphic_ = graphic; }

  void OnPointerClick(PointerEventData& data) override;

  Event<bool> OnValueChanged;

  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override { ShowCheck(); }

 private:
  void ShowCheck();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
};

}  // namespace engine
