/*
 * Stores sealed payloads so that a good copy survives a crash or a damaged file. Load tries the
 * primary, then the backup, and moves failed copies aside; Store writes a temp file, turns a good
 * primary into the backup and renames the temp into place. Both rely on ReadCopy to judge a copy.
 * They share trustedPrimary_, which records primaries that were read back or written successfully,
 * so that Store needn't read them again before each rotation. Removal takes backups before
 * primaries, and RemoveAll asks IsOwnEntry which files belong to this store.
 */
#include "engine/storage/sealed_file_store.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/storage/save_envelope.h"

namespace engine {
namespace {

// This suffix and the next are both four bytes long, and IsOwnEntry strips them by that count.
constexpr std::string_view kBackupSuffix = ".bak";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kAsideInfix = ".corrupt-";
constexpr size_t kMaxNameBytes = 255;

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test comes first because the subtraction would wrap around for a text shorter than
  // the ending.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsValidUtf8(std::string_view text) {
  // dump() throws on invalid UTF-8 under its default strict error handling, which makes it usable
  // as a validator.
  try {
    (void)nlohmann::json(std::string(text)).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

// "20240301T123000Z": sortable, and free of ':' for file systems that refuse it.
std::string UtcStamp() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string iso =
      DateTime::FromMicroseconds(std::chrono::duration_cast<std::chrono::microseconds>(now).count()).ToIsoString();
  std::string stamp;
  // The first 19 characters run to the seconds, "2024-03-01T12:30:00". Two stamps within one
  // second are therefore equal, and SetAside numbers its names to cope.
  for (const char c : iso.substr(0, 19)) {
    if (c != '-' && c != ':') stamp += c;
  }
  return stamp + "Z";
}

}  // namespace

SealedFileStore::SealedFileStore(FileSystem& fileSystem, std::string folder, std::string magic, std::string kind,
                                 PayloadCheck check)
    : fileSystem_(fileSystem),
      folder_(std::move(folder)),
      magic_(std::move(magic)),
      kind_(std::move(kind)),
      check_(std::move(check)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

bool SealedFileStore::IsValidName(std::string_view name, std::string& why) {
  if (name.empty()) {
    why = "the name is empty";
  } else if (name.size() > kMaxNameBytes) {
    why = "the name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
  } else if (name == "." || name == "..") {
    why = "the name is a folder reference";
  } else if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    // The set is built with an explicit length of 3, since a plain C string would end before its
    // NUL.
    why = "the name contains a path separator or NUL";
  } else if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count
    // as below 0x20.
    why = "the name contains a control character";
  } else if (!IsValidUtf8(name)) {
    why = "the name is not valid UTF-8";
  } else if (EndsWith(name, kBackupSuffix) || EndsWith(name, kTempSuffix) ||
             name.find(kAsideInfix) != std::string_view::npos) {
    // A save called "slot.bak" would be the same file as the backup of "slot".
    why = "the name is reserved for backups and set-aside copies";
  } else {
    return true;
  }
  return false;
}

std::string SealedFileStore::Printable(std::string_view name) {
  // The replace handler substitutes invalid bytes where the default would throw; refused names may
  // well hold such bytes.
  return nlohmann::json(std::string(name)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SealedFileStore::PathOf(std::string_view name) const { return folder_ + "/" + std::string(name); }

std::string SealedFileStore::ReadCopy(const std::string& path, bool& present, std::string& payload) {
  std::string bytes;
  const IoResult read = fileSystem_.ReadFile(path, kMaxStoredFileBytes, bytes);
  // Only NotFound counts as absent. A file that exists but can't be read is present and failed, so
  // Load doesn't mistake it for a fresh start.
  present = read.code != IoResult::Code::NotFound;
  if (!read) return read.message;
  std::string why;
  const std::optional<std::string_view> unsealed = UnsealPayload(magic_, bytes, why);
  if (!unsealed) return why;
  if (check_ && !check_(*unsealed, why)) return why;
  // Copied because the view points into the local bytes. On failure payload is left as it was.
  payload.assign(*unsealed);
  return {};
}

// Tries "slot.corrupt-20240301T123000Z", then the same with "-2", "-3" and so on up to "-100".
std::string SealedFileStore::SetAside(const std::string& name, std::string& why) {
  const std::string stamp = UtcStamp();
  for (int attempt = 1; attempt <= 100; ++attempt) {
    std::string aside = name + std::string(kAsideInfix) + stamp;
    if (attempt > 1) aside += "-" + std::to_string(attempt);
    // A rename would silently replace an existing file, and with it an earlier set-aside copy.
    if (fileSystem_.Exists(PathOf(aside))) continue;
    const IoResult moved = fileSystem_.Rename(PathOf(name), PathOf(aside));
    if (!moved) {
      why = moved.message;
      return {};
    }
    (void)fileSystem_.SyncFolder(folder_);
    return aside;
  }
  why = "too many set-aside copies with the stamp " + stamp;
  return {};
}

SealedFileStore::LoadResult SealedFileStore::Load(const std::string& name) {
  LoadResult result;
  bool primaryPresent = false;
  const std::string primaryWhy = ReadCopy(PathOf(name), primaryPresent, result.payload);
  if (primaryPresent && primaryWhy.empty()) {
    trustedPrimary_[name] = true;
    result.status = LoadStatus::Loaded;
    return result;
  }
  // Without this entry, the next Store reads the primary again before it may become the backup.
  trustedPrimary_.erase(name);

  const std::string backup = name + std::string(kBackupSuffix);
  bool backupPresent = false;
  const std::string backupWhy = ReadCopy(PathOf(backup), backupPresent, result.payload);
  // The status is still Missing, its initial value, and nothing is logged.
  if (!primaryPresent && !backupPresent) return result;

  std::string kept;
  // Collects the outcome of each move in kept for the log line; a copy that couldn't be moved is
  // listed with the reason.
  auto setAside = [&](const std::string& copy) {
    std::string why;
    const std::string aside = SetAside(copy, why);
    kept += kept.empty() ? "" : ", ";
    kept += aside.empty() ? "'" + copy + "' left in place (" + why + ")" : "'" + aside + "'";
  };
  const std::string primaryState = primaryPresent ? "failed its check (" + primaryWhy + ")" : "is missing";

  // The backup keeps its name. Once the bad primary is aside, the next Store finds no target to
  // rotate, so this good copy stays until the write after that.
  if (backupPresent && backupWhy.empty()) {
    if (primaryPresent) setAside(name);
    LogWarning("The " + kind_ + " '" + name + "' " + primaryState + "; using its backup" +
               (kept.empty() ? "" : "; the damaged copy is kept as " + kept));
    result.status = LoadStatus::Recovered;
    return result;
  }

  result.payload.clear();
  if (primaryPresent) setAside(name);
  // The bad backup moves too, because a later rotation would rename a primary over it.
  if (backupPresent) setAside(backup);
  LogError("The " + kind_ + " '" + name + "' can't be read: it " + primaryState +
           (backupPresent ? " and its backup failed too (" + backupWhy + ")" : " and there is no backup") +
           "; using defaults; kept as " + kept);
  result.status = LoadStatus::Lost;
  return result;
}

// Guards the backup: rotating a damaged primary would replace the last good copy. Only true is
// ever put in the map, so an unknown name falls through to a full read and check.
bool SealedFileStore::PrimaryIsGood(const std::string& name) {
  if (auto it = trustedPrimary_.find(name); it != trustedPrimary_.end()) return it->second;
  bool present = false;
  std::string payload;
  return ReadCopy(PathOf(name), present, payload).empty();
}

// With A as primary and Z as backup, storing B writes B to the temp, renames A over Z, then B into
// place, leaving B with backup A.
bool SealedFileStore::Store(const std::string& name, std::string_view payload) {
  const std::string target = PathOf(name);
  const std::string temp = target + std::string(kTempSuffix);
  const std::string backup = target + std::string(kBackupSuffix);
  // For failures while the temp may still exist. The removal's result is ignored, as the temp may
  // never have been created.
  auto fail = [&](const std::string& why) {
    (void)fileSystem_.Remove(temp);
    LogError("Can't write the " + kind_ + " '" + name + "': " + why);
    return false;
  };

  if (!folderReady_) {
    const IoResult made = fileSystem_.CreateFolders(folder_);
    if (!made) return fail(made.message);
    // Set only on success, so a failed creation is tried again at the next Store.
    folderReady_ = true;
  }
  const std::string sealed = SealPayload(magic_, payload);
  // ReadCopy applies the same limit, so a larger file could be written but not loaded again.
  if (sealed.size() > kMaxStoredFileBytes) return fail("it would be larger than " + std::to_string(kMaxStoredFileBytes) + " bytes");
  // The new contents are on disk before the existing copies are touched.
  if (const IoResult wrote = fileSystem_.WriteFileDurably(temp, sealed); !wrote) return fail(wrote.message);

  bool movedToBackup = false;
  if (fileSystem_.Exists(target)) {
    if (PrimaryIsGood(name)) {
      // From here until the temp is renamed, only the backup exists; a crash in between makes Load
      // return Recovered.
      if (const IoResult moved = fileSystem_.Rename(target, backup); !moved) return fail(moved.message);
      movedToBackup = true;
    } else {
      std::string why;
      const std::string aside = SetAside(name, why);
      // Stops here, because the final rename would overwrite the unreadable file.
      if (aside.empty()) return fail("the unreadable file in its place can't be set aside (" + why + ")");
      LogError("The " + kind_ + " '" + name + "' on disk was unreadable; it is kept as '" + aside + "'");
    }
  }
  if (const IoResult renamed = fileSystem_.Rename(temp, target); !renamed) {
    // Put the old primary back, so the folder looks as it did before this write.
    if (movedToBackup && fileSystem_.Rename(backup, target)) {
      trustedPrimary_[name] = true;
    } else {
      trustedPrimary_.erase(name);
    }
    return fail(renamed.message);
  }
  trustedPrimary_[name] = true;
  // Doesn't go through fail: the temp is gone by now and the new file is already in place, though
  // its rename may not survive a power loss.
  if (const IoResult synced = fileSystem_.SyncFolder(folder_); !synced) {
    LogError("Can't write the " + kind_ + " '" + name + "': " + synced.message);
    return false;
  }
  return true;
}

bool SealedFileStore::Remove(const std::string& name) {
  trustedPrimary_.erase(name);
  bool ok = true;
  // The backup goes first: a crash in between must not bring back older values.
  for (const std::string_view suffix : {kBackupSuffix, std::string_view(), kTempSuffix}) {
    const IoResult removed = fileSystem_.Remove(PathOf(name + std::string(suffix)));
    // A file that isn't there counts as deleted. Other failures are logged, and the loop goes on
    // to the remaining files.
    if (!removed && removed.code != IoResult::Code::NotFound) {
      LogError("Can't delete the " + kind_ + " '" + name + "': " + removed.message);
      ok = false;
    }
  }
  (void)fileSystem_.SyncFolder(folder_);
  return ok;
}

bool SealedFileStore::Exists(const std::string& name) {
  return fileSystem_.Exists(PathOf(name)) || fileSystem_.Exists(PathOf(name + std::string(kBackupSuffix)));
}

bool SealedFileStore::IsOwnEntry(const std::string& entry) {
  std::string_view base = entry;
  const bool setAside = base.find(kAsideInfix) != std::string_view::npos;
  // "slot.bak.corrupt-20240301T123000Z" is cut to "slot.bak" here and to "slot" by the suffix step
  // below.
  if (setAside) base = base.substr(0, base.find(kAsideInfix));
  // Must be worked out before the suffix is stripped from base.
  const bool temp = !setAside && EndsWith(base, kTempSuffix);
  if (EndsWith(base, kBackupSuffix) || EndsWith(base, kTempSuffix)) base.remove_suffix(4);
  std::string why;
  if (!IsValidName(base, why)) return false;

  // Ownership is told by content, so that a folder shared with other files loses none of them.
  std::string bytes;
  // An entry that can't be read, such as a subfolder or an oversized file, isn't claimed and so
  // isn't deleted.
  if (!fileSystem_.ReadFile(PathOf(entry), kMaxStoredFileBytes, bytes)) return false;
  // The space ends the magic, so a longer magic that starts with the same letters doesn't match.
  const std::string header = magic_ + " ";
  if (bytes.compare(0, header.size(), header) == 0) return true;
  // A torn temp or a truncated copy may hold only the start of the header.
  return (temp || setAside) && bytes.size() < header.size() && header.compare(0, bytes.size(), bytes) == 0;
}

bool SealedFileStore::RemoveAll() {
  trustedPrimary_.clear();
  std::vector<std::string> entries;
  const IoResult listed = fileSystem_.ListFolder(folder_, entries);
  // No folder means there is nothing to delete, which counts as success.
  if (listed.code == IoResult::Code::NotFound) return true;
  if (!listed) {
    LogError("Can't delete the " + kind_ + "s: " + listed.message);
    return false;
  }
  // Backups go first: a crash part-way must not leave a backup that outlives its primary.
  std::stable_partition(entries.begin(), entries.end(), [](const std::string& e) { return EndsWith(e, kBackupSuffix); });
  bool ok = true;
  for (const std::string& entry : entries) {
    // Entries of another kind, such as the preferences file beside the saves, are skipped here.
    if (!IsOwnEntry(entry)) continue;
    if (const IoResult removed = fileSystem_.Remove(PathOf(entry)); !removed && removed.code != IoResult::Code::NotFound) {
      LogError("Can't delete the " + kind_ + " '" + entry + "': " + removed.message);
      ok = false;
    }
  }
  (void)fileSystem_.SyncFolder(folder_);
  return ok;
}

}  // namespace engine
