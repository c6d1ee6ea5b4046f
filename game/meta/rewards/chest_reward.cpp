/*
 * Draws one reward from the authored list and keeps it in _reward, so Collect and whoever asks for
 * Reward see the same content. Only a successful draw is kept; a failed one leaves _reward empty
 * and the next call tries again.
 */
#include "meta/rewards/chest_reward.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "meta/rewards/reward_types.h"

ENGINE_DEFINE_TYPE(ChestReward, Olvaren::ResourcesFramework::RewardSO)

std::shared_ptr<Olvaren::ResourcesFramework::RewardSO> ChestReward::Reward() {
  if (_reward) return _reward;
  if (_availableRewards.empty()) {
    engine::LogError("Chest " + Name() + " has no rewards to draw from");
    return nullptr;
  }
  const int index = engine::Random::Shared().Range(0, static_cast<int>(_availableRewards.size()));
  // An empty entry is not redrawn: with three entries and the second one empty, drawing index 1
  // logs and returns null, while a later call may draw 0 or 2.
  if (!_availableRewards[index]) {
    engine::LogError("Chest " + Name() + ": reward " + std::to_string(index) + " is empty");
    return nullptr;
  }
  _reward = _availableRewards[index];
  return _reward;
}

std::string ChestReward::RewardType() const { return std::string(Olvaren::ResourcesFramework::RewardTypes::Chest); }

std::string ChestReward::Text() const { return std::string(Olvaren::ResourcesFramework::RewardTypes::Chest); }

void ChestReward::Collect() {
  // A failed draw grants nothing; the error is already logged by Reward.
  if (const std::shared_ptr<RewardSO> content = Reward()) content->Collect();
}
