#include "engine/platform/analytics_journal.h"

#include "engine/core/log.h"

namespace engine {

AnalyticsJournal::AnalyticsJournal(std::string folder, FileSystem& fileSystem, const CalendarClock& clock)
    : folder_(std::move(folder)), fileSystem_(fileSystem), clock_(clock) {}

AnalyticsJournal::~AnalyticsJournal() { Flush(); }

std::string AnalyticsJournal::Path() const { return folder_ + "/" + std::string(FileName()); }

void AnalyticsJournal::Append(std::string_view source, const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json line;
  line["time"] = clock_.UtcNow().ToIsoString();
  line["source"] = source;
  for (const auto& [key, value] : fields.items()) line[key] = value;
  // Replacement characters keep one bad byte in a name from losing the whole line.
  pending_.push_back(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  if (pending_.size() >= kFlushLines) Flush();
}

void AnalyticsJournal::LoadExisting() {
  loaded_ = true;
  std::string bytes;
  const IoResult read = fileSystem_.ReadFile(Path(), kMaxBytes, bytes);
  if (read) {
    written_ = std::move(bytes);
    // A torn last line from a crash is dropped rather than glued to the next one.
    const size_t end = written_.rfind('\n');
    written_.resize(end == std::string::npos ? 0 : end + 1);
  } else if (read.code != IoResult::Code::NotFound) {
    LogWarning("Analytics journal: starting " + Path() + " afresh (" + read.message + ")");
  }
}

void AnalyticsJournal::Flush() {
  if (pending_.empty()) return;
  if (!loaded_) LoadExisting();
  std::string content = written_;
  for (const std::string& line : pending_) content += line + "\n";
  if (content.size() > kMaxBytes) {
    const size_t cut = content.find('\n', content.size() - kMaxBytes);
    content.erase(0, cut == std::string::npos ? content.size() : cut + 1);
  }
  const std::string temporary = Path() + ".tmp";
  IoResult result = fileSystem_.CreateFolders(folder_);
  if (result) result = fileSystem_.WriteFileDurably(temporary, content);
  if (result) result = fileSystem_.Rename(temporary, Path());
  if (!result) {
    // The lines stay pending for the next flush; one error per run of failures.
    if (!failing_) LogError("Analytics journal: cannot write " + Path() + " (" + result.message + ")");
    failing_ = true;
    return;
  }
  failing_ = false;
  written_ = std::move(content);
  pending_.clear();
}

}  // namespace engine
