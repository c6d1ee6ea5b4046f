#pragma once
// A chest with a random content: the content is drawn once, on first need, and
// kept for the run, so collecting the same chest again grants the same thing.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/field_visitor.h"
#include "meta/rewards/reward_so.h"

class ChestReward : public Olvaren::ResourcesFramework::RewardSO {
  ENGINE_TYPE(ChestReward)

 public:
  void Reflect(engine::FieldVisitor& v) override {
    RewardSO::Reflect(v);
    v.Field("_availableRewards", _availableRewards);
    v.Field("_chestSprite", _chestSprite);
  }

  // The drawn content; null (after one error line) when there is nothing to draw.
  std::shared_ptr<RewardSO> Reward();

  bool CanCollect() const override { return true; }
  float RewardWeight() const override { return 0.0f; }
  std::string RewardType() const override;
  std::string Icon() const override { return _chestSprite; }
  std::string Text() const override;
  void Collect() override;

 private:
  std::vector<std::shared_ptr<RewardSO>> _availableRewards;
  std::string _chestSprite;  // sprite resource path
  std::shared_ptr<RewardSO> _reward;
};
