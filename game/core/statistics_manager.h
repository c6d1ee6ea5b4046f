#pragma once
// Progress counters with no copy in memory: every read and write goes straight
// to the save serializer's default file, so a value is on disk once it is set.
#include <string_view>

#include "core/singleton.h"

class StatisticsManager : public Singleton<StatisticsManager> {
 public:
  static constexpr std::string_view CompletedLevelsCountKey = "completed_levels_count";
  static constexpr std::string_view BattlesCountKey = "battles_count";
  static constexpr std::string_view CurrentLocationIndexKey = "current_location_index";
  static constexpr std::string_view CurrentLocationLevelIndexKey = "current_location_level_index";

  int CompletedLevelsCount() const { return Read(CompletedLevelsCountKey); }
  void SetCompletedLevelsCount(int value) { Write(CompletedLevelsCountKey, value); }
  int BattlesCount() const { return Read(BattlesCountKey); }
  void SetBattlesCount(int value) { Write(BattlesCountKey, value); }
  int CurrentLocationIndex() const { return Read(CurrentLocationIndexKey); }
  void SetCurrentLocationIndex(int value) { Write(CurrentLocationIndexKey, value); }
  int CurrentLocationLevelIndex() const { return Read(CurrentLocationLevelIndexKey); }
  void SetCurrentLocationLevelIndex(int value) { Write(CurrentLocationLevelIndexKey, value); }

 private:
  static int Read(std::string_view key);
  static void Write(std::string_view key, int value);
};
