#pragma once
// engine::SealedFileStore: the one writer of storage files. Every file of one folder and one
// kind (the envelope's magic) goes through it.
//  - A write is atomic: "<name>.tmp" in the same folder is written, flushed and fsynced, the
//    good primary becomes "<name>.bak", the temp is renamed over "<name>", the folder is fsynced.
//    A crash at any point leaves the old file or the new one readable.
//  - A read checks the envelope; when the primary fails, the backup is used (one warning).
//  - A copy that fails its check is renamed aside to "<name>.corrupt-<UTC stamp>" and never
//    overwritten; when neither copy reads, the loss is one error line.
//  - Names are single UTF-8 file names: nothing that could lead outside the folder, and nothing
//    that collides with the store's own side files.
//  - Failures are logged here, once, naming the file; callers only see true or false.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/file_system.h"

namespace engine {

class SealedFileStore {
 public:
  // Tells whether an unsealed payload is usable; false with the reason otherwise.
  using PayloadCheck = std::function<bool(std::string_view payload, std::string& why)>;

  // `kind` names the files in log lines ("save file", "preferences file").
  SealedFileStore(FileSystem& fileSystem, std::string folder, std::string magic, std::string kind,
                  PayloadCheck check = {});

  static bool IsValidName(std::string_view name, std::string& why);
  // A name as a quoted, escaped string that is safe to print whatever bytes it holds.
  static std::string Printable(std::string_view name);

  enum class LoadStatus {
    Missing,    // neither copy exists: a fresh start
    Loaded,     // the primary is good
    Recovered,  // the primary failed or was missing, the backup is good
    Lost,       // copies exist but none reads; they were set aside
  };
  struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    std::string payload;
  };
  LoadResult Load(const std::string& name);

  // False, with the old file untouched, on any failure before the final rename.
  bool Store(const std::string& name, std::string_view payload);
  // Removes the primary, the backup and a stray temp; set-aside copies are kept.
  bool Remove(const std::string& name);
  // Whether a primary or a backup of this name is on disk.
  bool Exists(const std::string& name);
  // Removes every file of this store's kind in the folder, set-aside copies included.
  bool RemoveAll();

 private:
  std::string PathOf(std::string_view name) const;
  // The reason a copy cannot be used, or empty when it unsealed and passed the check into `payload`.
  std::string ReadCopy(const std::string& path, bool& present, std::string& payload);
  // Renames a bad copy aside; returns the new name, or empty (with the reason) on failure.
  std::string SetAside(const std::string& name, std::string& why);
  bool PrimaryIsGood(const std::string& name);
  bool IsOwnEntry(const std::string& entry);

  FileSystem& fileSystem_;
  std::string folder_;
  std::string magic_;
  std::string kind_;
  PayloadCheck check_;
  std::map<std::string, bool, std::less<>> trustedPrimary_;  // primaries known to read back
  bool folderReady_ = false;
};

}  // namespace engine
