#pragma once
// engine::AnalyticsJournal: the desktop's stand-in for sending events anywhere: one JSON
// object a line in FileName() in the data folder, so a developer can read what the game
// would have reported.
//  - Lines are buffered in memory and written on Flush(), when kFlushLines are waiting,
//    and when the journal is destroyed (the end of the run).
//  - A write replaces the file atomically (temporary, then rename) through FileSystem.
//  - The file keeps its newest lines within kMaxBytes; older ones are dropped.
//  - Each line gets "time" (UTC, ISO-8601) and "source" before the caller's fields.
//  - Shared by the desktop analytics, attribution and social back-ends. Main thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/calendar_clock.h"
#include "engine/storage/file_system.h"

namespace engine {

class AnalyticsJournal {
 public:
  static constexpr std::string_view FileName() { return "analytics.jsonl"; }
  static constexpr size_t kFlushLines = 64;
  static constexpr size_t kMaxBytes = 1 << 20;

  // The folder, the file system and the clock outlive the journal.
  AnalyticsJournal(std::string folder, FileSystem& fileSystem, const CalendarClock& clock);
  ~AnalyticsJournal();
  AnalyticsJournal(const AnalyticsJournal&) = delete;
  AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

  void Append(std::string_view source, const nlohmann::ordered_json& fields);
  void Flush();

  size_t PendingLines() const { return pending_.size(); }
  std::string Path() const;

 private:
  void LoadExisting();

  std::string folder_;
  FileSystem& fileSystem_;
  const CalendarClock& clock_;
  std::vector<std::string> pending_;
  std::string written_;  // what the file holds, kept to append without re-reading
  bool loaded_ = false;
  bool failing_ = false;
};

}  // namespace engine
