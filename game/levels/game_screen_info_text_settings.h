#pragma once
#include <string>

#include "engine/assets/data_asset.h"

// One information message of the game screen and how long it stays.
class GameScreenInfoTextSettings : public engine::DataAsset {
  ENGINE_TYPE(GameScreenInfoTextSettings)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  const std::string& Text() const { return _text; }
  float Duration() const { return _duration; }  // seconds, real time

 private:
  std::string _text;
  float _duration = 0.0f;
};
