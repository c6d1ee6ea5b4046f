/*
 * Ranks a copy of the reward list by weight and cuts it to the wanted length; the caller's list
 * stays as it was. Both public methods share Ranked and differ only in direction.
 */
#include "meta/rewards/resource_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace Olvaren::ResourcesFramework {
namespace {

// NaN would break the ordering the sort relies on; it ranks below everything.
float RankOf(const RewardSO& reward) {
  // With weights 3, NaN, 5 and a count of 2, BestReward gives 5 and 3, while WorstReward gives the
  // NaN one and 3.
  const float weight = reward.RewardWeight();
  return std::isnan(weight) ? -std::numeric_limits<float>::infinity() : weight;
}

RewardList Ranked(const RewardList& rewards, int count, bool highestFirst) {
  RewardList sorted;
  sorted.reserve(rewards.size());
  size_t missing = 0;
  for (const auto& reward : rewards) {
    if (reward) {
      sorted.push_back(reward);
    } else {
      ++missing;
    }
  }
  if (missing > 0) engine::LogError("Ranking rewards: " + std::to_string(missing) + " empty entries left out");
  // Both directions use a strict comparison, as the sort requires; swapping the arguments' roles
  // instead of reversing the result keeps ties in list order.
  std::stable_sort(sorted.begin(), sorted.end(), [highestFirst](const auto& a, const auto& b) {
    return highestFirst ? RankOf(*a) > RankOf(*b) : RankOf(*a) < RankOf(*b);
  });
  // A negative count gives an empty list, and one beyond the list's size gives the whole list.
  sorted.resize(std::min(sorted.size(), static_cast<size_t>(std::max(count, 0))));
  return sorted;
}

}  // namespace

RewardList ResourceUtils::BestReward(const RewardList& rewards, int count) { return Ranked(rewards, count, true); }

RewardList ResourceUtils::WorstReward(const RewardList& rewards, int count) { return Ranked(rewards, count, false); }

}  // namespace Olvaren::ResourcesFramework
