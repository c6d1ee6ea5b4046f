#pragma once
// engine::PosixFileSystem: the real FileSystem, on POSIX calls (open/write/fsync/rename).
// Interrupted calls are retried; every failure carries the system's reason.
#include "engine/storage/file_system.h"

namespace engine {

class PosixFileSystem final : public FileSystem {
 public:
  IoResult ReadFile(const std::string& path, size_t maxBytes, std::string& bytes) override;
  IoResult WriteFileDurably(const std::string& path, std::string_view bytes) override;
  IoResult Rename(const std::string& from, const std::string& to) override;
  IoResult SyncFolder(const std::string& folder) override;
  IoResult Remove(const std::string& path) override;
  bool Exists(const std::string& path) override;
  IoResult ListFolder(const std::string& folder, std::vector<std::string>& names) override;
  IoResult CreateFolders(const std::string& folder) override;
};

}  // namespace engine
