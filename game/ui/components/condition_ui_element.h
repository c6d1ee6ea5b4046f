#pragma once
// Shown only once the player's counters reach its targets: on each show of its
// screen the object switches on when the conditions hold and off otherwise.
// Entries of type "None" are skipped; all counted entries must hold, or with
// useOr at least one. No counted entry at all shows the element.
#include <string>
#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"
#include "ui/i_screen_component.h"

class ConditionUiElement : public engine::Component, public IScreenComponent {
  ENGINE_TYPE(ConditionUiElement)

 public:
  struct ConditionInfo {
    std::string Type = "None";  // a ConditionUiTypes name
    int TargetValue = 0;

    void Reflect(engine::FieldVisitor& v) {
      v.Field("Type", Type);
      v.Field("TargetValue", TargetValue);
    }
  };

  bool IsConditionMet() const;

  void Create() override {}
  void Initialize(const ScreenBaseShowInfo* /*info*/) override {}
  void Show() override;
  void Hide() override {}

  void Reflect(engine::FieldVisitor& v) override;

 private:
  static int CurrentValue(const std::string& type);

  std::vector<ConditionInfo> currentConditions;
  bool useOr = false;
};
