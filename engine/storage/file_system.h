#pragma once
// engine::FileSystem: the seam every storage write goes through.
//  - Paths are plain UTF-8 byte strings; callers join folder and name with '/'.
//  - Each call reports its outcome in an IoResult; nothing throws.
//  - WriteFileDurably leaves the bytes on the device (written, flushed, fsynced) before it
//    returns success; SyncFolder makes the folder's entries (renames, removals) durable.
//  - The real back-end is PosixFileSystem; tests wrap it with a fake that fails on demand.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct IoResult {
  enum class Code { Ok, NotFound, Failed };
  Code code = Code::Ok;
  std::string message;  // why, when not Ok

  static IoResult Ok() { return {}; }
  static IoResult NotFound(std::string why) { return {Code::NotFound, std::move(why)}; }
  static IoResult Failed(std::string why) { return {Code::Failed, std::move(why)}; }
  explicit operator bool() const { return code == Code::Ok; }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Fails without allocating when the file is larger than maxBytes.
  virtual IoResult ReadFile(const std::string& path, size_t maxBytes, std::string& bytes) = 0;
  // Creates or truncates, writes everything, flushes and fsyncs, closes.
  virtual IoResult WriteFileDurably(const std::string& path, std::string_view bytes) = 0;
  // Replaces `to` if it exists.
  virtual IoResult Rename(const std::string& from, const std::string& to) = 0;
  virtual IoResult SyncFolder(const std::string& folder) = 0;
  // A missing file reports NotFound.
  virtual IoResult Remove(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // Names of the entries of the folder (not "." or ".."), in no particular order.
  virtual IoResult ListFolder(const std::string& folder, std::vector<std::string>& names) = 0;
  // Creates the folder and its missing parents; an existing folder is success.
  virtual IoResult CreateFolders(const std::string& folder) = 0;
};

}  // namespace engine
