#pragma once
// The timing bar's zones, in order: the first whose MaxRatio reaches the arrow wins.
#include <vector>

#include "engine/assets/data_asset.h"
#include "ui/components/successful_action_type.h"

class SuccessfulActionSettings : public engine::DataAsset {
  ENGINE_TYPE(SuccessfulActionSettings)

 public:
  // None when no entry reaches the ratio.
  SuccessfulActionType TypeForRatio(float ratio) const;

  std::vector<SuccessfulActionInfo> actions;

  void Reflect(engine::FieldVisitor& v) override;
};
