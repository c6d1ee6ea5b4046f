#pragma once
// A shared pair of press steps (down, then up) that several buttons use alike.
#include "engine/assets/data_asset.h"
#include "ui/components/dynamic_vector_info.h"

class VectorDynamicsSettings : public engine::DataAsset {
  ENGINE_TYPE(VectorDynamicsSettings)

 public:
  DynamicVectorInfo DownDynamicVectorInfo;
  DynamicVectorInfo UpDynamicVectorInfo;

  void Reflect(engine::FieldVisitor& v) override;
};
