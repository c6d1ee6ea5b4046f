/*
 * Provides a real folder on disk that vanishes with its owner, and a FileSystem that forwards to
 * the POSIX one until an armed call is due to fail. The folder's own reads and writes bypass the
 * engine, so a test can plant damaged bytes or inspect the exact file contents. A failure is armed
 * by naming a kind of operation and a count; matching calls lower the count, the one that brings
 * it to zero reports an error, and later calls go through again.
 */
#pragma once
// Helpers shared by the storage tests: a temporary data folder per test, raw file access,
// and a file system that fails on demand.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/posix_file_system.h"

namespace storage_test {

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X characters in place, so it needs this writable string;
    // afterwards it holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "cutline-storage-XXXXXX").string();
    // ASSERT macros return from the function and cannot be used in a constructor, so the failure
    // is recorded and construction goes on.
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  // A missing file reads as an empty string, the same as an empty file; use Has to tell them
  // apart.
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  bool Has(const std::string& name) const { return std::filesystem::exists(File(name)); }
  // Names in the folder that contain `fragment`.
  int CountContaining(const std::string& fragment) const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      if (entry.path().filename().string().find(fragment) != std::string::npos) ++count;
    }
    return count;
  }

 private:
  std::string path_;
};

// The real file system, except that the Nth call of a chosen kind (counted from FailAt) fails.
class FailingFileSystem : public engine::FileSystem {
 public:
  enum class Op { Write, Rename, SyncFolder, Remove };

  // nth = 1 fails the next matching call. After FailAt(Op::Rename, 2) the first rename works, the
  // second fails and the third works again. Arming anew replaces the earlier setting, and 0 or
  // less disarms it.
  void FailAt(Op op, int nth) {
    failOp_ = op;
    countdown_ = nth;
  }
  int Failures() const { return failures_; }

  engine::IoResult ReadFile(const std::string& path, size_t maxBytes, std::string& bytes) override {
    return real_.ReadFile(path, maxBytes, bytes);
  }
  engine::IoResult WriteFileDurably(const std::string& path, std::string_view bytes) override {
    if (Fails(Op::Write)) {
      // A failing write may leave a partial temp behind, as a full disk would.
      (void)real_.WriteFileDurably(path, bytes.substr(0, bytes.size() / 2));
      return engine::IoResult::Failed("injected write failure");
    }
    return real_.WriteFileDurably(path, bytes);
  }
  engine::IoResult Rename(const std::string& from, const std::string& to) override {
    if (Fails(Op::Rename)) return engine::IoResult::Failed("injected rename failure");
    return real_.Rename(from, to);
  }
  engine::IoResult SyncFolder(const std::string& folder) override {
    if (Fails(Op::SyncFolder)) return engine::IoResult::Failed("injected fsync failure");
    return real_.SyncFolder(folder);
  }
  engine::IoResult Remove(const std::string& path) override {
    if (Fails(Op::Remove)) return engine::IoResult::Failed("injected remove failure");
    return real_.Remove(path);
  }
  bool Exists(const std::string& path) override { return real_.Exists(path); }
  engine::IoResult ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    return real_.ListFolder(folder, names);
  }
  engine::IoResult CreateFolders(const std::string& folder) override { return real_.CreateFolders(folder); }

 private:
  // Has a side effect: each call with the armed kind uses up one count, so an operation must ask
  // exactly once. Other kinds return before the countdown and do not disturb it.
  bool Fails(Op op) {
    if (op != failOp_ || countdown_ <= 0) return false;
    if (--countdown_ != 0) return false;
    ++failures_;
    return true;
  }

  engine::PosixFileSystem real_;
  Op failOp_ = Op::Write;
  // Zero means nothing is armed, which is also the state after the failure has fired.
  int countdown_ = 0;
  // Runs over the object's lifetime; FailAt does not reset it.
  int failures_ = 0;
};

}  // namespace storage_test
