/*
 * Passes counters straight to the save serializer; with none, reads give 0 and writes are dropped.
 */
#include "core/statistics_manager.h"

#include "core/save_access.h"

int StatisticsManager::Read(std::string_view key) {
  engine::SaveSerializer* serializer = CurrentSaveSerializer();
  return serializer ? serializer->Load<int>(key, 0) : 0;
}

void StatisticsManager::Write(std::string_view key, int value) {
  if (engine::SaveSerializer* serializer = CurrentSaveSerializer()) serializer->Save<int>(key, value);
}
