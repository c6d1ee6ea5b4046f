/*
 * Keeps a schedule of local notifications in memory and on disk, and works out from the UTC clock
 * which have come due. Each change to entries_ is followed by Save, which writes the whole list as
 * JSON; Load reads it back in the constructor and uses up what fell due in the meantime.
 * ConsumeDue does the time arithmetic for both Load and ProcessInput. ProcessInput raises the
 * events, so neither arrivals nor a launch are reported before it runs.
 */
#include "engine/platform/desktop_notification_registrar.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

using Entry = DesktopNotificationRegistrar::Entry;

// The keys must match those in FromJson, which rejects an entry when one is missing.
nlohmann::json ToJson(const Entry& entry) {
  const LocalNotification& n = entry.notification;
  return {{"identifier", n.identifier},
          {"title", n.title},
          {"subtitle", n.subtitle},
          {"body", n.body},
          {"category", n.categoryIdentifier},
          {"data", n.data},
          {"showBadge", n.showBadge},
          {"channelName", n.channelName},
          {"channelDescription", n.channelDescription},
          {"largeIconId", n.largeIconId},
          {"smallIconId", n.smallIconId},
          {"nextFire", entry.nextFire},
          {"repeatInterval", entry.repeatIntervalSeconds},
          {"remaining", entry.remaining}};
}

// Throws on a missing or mistyped field.
Entry FromJson(const nlohmann::json& json) {
  Entry entry;
  LocalNotification& n = entry.notification;
  n.identifier = json.at("identifier").get<std::string>();
  n.title = json.at("title").get<std::string>();
  n.subtitle = json.at("subtitle").get<std::string>();
  n.body = json.at("body").get<std::string>();
  n.categoryIdentifier = json.at("category").get<std::string>();
  n.data = json.at("data").get<std::string>();
  n.showBadge = json.at("showBadge").get<bool>();
  n.channelName = json.at("channelName").get<std::string>();
  n.channelDescription = json.at("channelDescription").get<std::string>();
  n.largeIconId = json.at("largeIconId").get<std::string>();
  n.smallIconId = json.at("smallIconId").get<std::string>();
  entry.nextFire = json.at("nextFire").get<DateTime>();
  entry.repeatIntervalSeconds = json.at("repeatInterval").get<double>();
  entry.remaining = json.at("remaining").get<int>();
  return entry;
}

// Gives false with the reason in why instead of throwing. A bad item in the middle leaves the
// items before it in entries, so the list is only meaningful when the result is true.
bool ParseSchedule(std::string_view payload, std::vector<Entry>& entries, std::string& why) {
  try {
    const nlohmann::json json = nlohmann::json::parse(payload);
    if (!json.is_array()) throw std::invalid_argument("not a list of notifications");
    entries.clear();
    for (const nlohmann::json& item : json) entries.push_back(FromJson(item));
    return true;
  } catch (const std::exception& error) {
    why = error.what();
    return false;
  }
}

}  // namespace

DesktopNotificationRegistrar::DesktopNotificationRegistrar(std::string folder, FileSystem& fileSystem,
                                                           const CalendarClock& clock,
                                                           std::optional<std::string> launchCategory)
    : store_(fileSystem, std::move(folder), "CLNS", "notification schedule",
             [](std::string_view payload, std::string& why) {
               // Here the parse serves only as a validity check for the store; the parsed entries
               // are thrown away.
               std::vector<Entry> entries;
               return ParseSchedule(payload, entries, why);
             }),
      clock_(clock),
      launchCategory_(std::move(launchCategory)) {
  Load();
}

void DesktopNotificationRegistrar::Load() {
  const SealedFileStore::LoadResult loaded = store_.Load(std::string(FileName()));
  // With any other status the schedule starts empty.
  if (loaded.status != SealedFileStore::LoadStatus::Loaded && loaded.status != SealedFileStore::LoadStatus::Recovered)
    return;
  std::string why;
  ParseSchedule(loaded.payload, entries_, why);  // the store's check already passed it
  // What came due while the game was closed was shown by the system.
  const DateTime now = clock_.UtcNow();
  bool changed = false;
  // The |= always evaluates its right side, so every entry is brought up to date even after
  // changed is true.
  for (Entry& entry : entries_) changed |= ConsumeDue(entry, now) > 0;
  changed |= std::erase_if(entries_, [](const Entry& e) { return e.remaining <= 0; }) > 0;
  if (changed) Save();
}

void DesktopNotificationRegistrar::Save() {
  nlohmann::json list = nlohmann::json::array();
  for (const Entry& entry : entries_) list.push_back(ToJson(entry));
  store_.Store(std::string(FileName()), list.dump());
}

// Uses up all firings due by now and returns their number. A firing exactly at now counts as due.
int DesktopNotificationRegistrar::ConsumeDue(Entry& entry, DateTime now) {
  if (entry.remaining <= 0 || entry.nextFire > now) return 0;
  if (entry.repeatIntervalSeconds <= 0.0) {
    entry.remaining = 0;
    return 1;
  }
  // The added 1 is the firing at nextFire itself. With nextFire at 100 s, an interval of 60 and
  // now at 230, floor(130 / 60) + 1 = 3 firings are due: 100, 160 and 220. If 5 remained, 2 are
  // left and the next is at 280.
  const double due = std::floor(now.SecondsSince(entry.nextFire) / entry.repeatIntervalSeconds) + 1.0;
  // The minimum is taken as a double, before the cast, because a tiny interval over a long absence
  // could give a number too large for int.
  const int used = static_cast<int>(std::min<double>(due, entry.remaining));
  entry.remaining -= used;
  entry.nextFire = entry.nextFire.AddSeconds(used * entry.repeatIntervalSeconds);
  return used;
}

void DesktopNotificationRegistrar::Schedule(const LocalNotification& notification, const NotificationTiming& timing) {
  Entry entry;
  entry.notification = notification;
  entry.nextFire = timing.fireDate;
  // JSON has no NaN or infinity, and a saved null would fail to load as a number. Such intervals
  // become 0, which means a single firing; negative ones fire once as well.
  entry.repeatIntervalSeconds = std::isfinite(timing.repeatIntervalSeconds) ? timing.repeatIntervalSeconds : 0.0;
  entry.remaining = entry.repeatIntervalSeconds > 0.0 ? std::max(1, timing.count) : 1;
  auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    // Entries with an empty identifier never match, so they add up instead of replacing each
    // other.
    return !notification.identifier.empty() && e.notification.identifier == notification.identifier;
  });
  if (same != entries_.end()) {
    *same = std::move(entry);
  } else {
    entries_.push_back(std::move(entry));
  }
  Save();
}

void DesktopNotificationRegistrar::ResetCategory(std::string_view categoryId) {
  if (std::erase_if(entries_, [&](const Entry& e) { return e.notification.categoryIdentifier == categoryId; }) > 0)
    Save();
}

bool DesktopNotificationRegistrar::CheckLaunchedFromNotification() {
  if (!launchCategory_) return false;
  // Only the first call queues the launch event, which the next ProcessInput raises; later calls
  // just return true.
  if (!launchReported_) {
    launchReported_ = true;
    launchPending_ = true;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.notification.categoryIdentifier == *launchCategory_; });
    if (it != entries_.end()) launchData_ = it->notification.data;
  }
  return true;
}

void DesktopNotificationRegistrar::ProcessInput() {
  if (launchPending_) {
    launchPending_ = false;
    OnLaunchedFromNotification.Invoke(*launchCategory_, launchData_);
  }
  const DateTime now = clock_.UtcNow();
  // Holds copies of the texts, because the entries they come from may be erased below or changed
  // by a handler.
  std::vector<std::pair<std::string, std::string>> arrived;
  bool changed = false;
  for (Entry& entry : entries_) {
    // Several firings of one entry that fall due together give a single arrival or log line, not
    // one each.
    if (ConsumeDue(entry, now) == 0) continue;
    changed = true;
    if (focused_) {
      arrived.emplace_back(entry.notification.categoryIdentifier, entry.notification.data);
    } else {
      LogInfo("Notification shown by the system: " + entry.notification.title);
    }
  }
  if (!changed) return;
  std::erase_if(entries_, [](const Entry& e) { return e.remaining <= 0; });
  Save();
  // Raised after the schedule is settled, so a handler may schedule or reset freely.
  for (const auto& [category, data] : arrived) OnNotificationArrived.Invoke(category, data);
}

}  // namespace engine
