#pragma once
// engine::KeyValueFile: one stored file's values, kept in memory as a JSON object.
//  - Loaded lazily from its SealedFileStore on first use; a file that can't be read leaves
//    the values empty, so every key reads its default.
//  - Every change writes the whole file at once. When a write fails the memory keeps the new
//    value and the next change writes everything again.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/sealed_file_store.h"

namespace engine {

class KeyValueFile {
 public:
  KeyValueFile(SealedFileStore& store, std::string name);

  // Whether a payload is a document this class writes: a JSON object, not too deep.
  static bool IsValidPayload(std::string_view payload, std::string& why);

  const std::string& Name() const { return name_; }
  // The stored value, or nullptr when the key is absent.
  const nlohmann::json* Find(std::string_view key);
  void Put(std::string_view key, nlohmann::json value);
  void Erase(std::string_view key);
  // Drops the values held in memory; the next use reads the disk again.
  void Forget();

 private:
  void EnsureLoaded();
  void Write();

  SealedFileStore& store_;
  std::string name_;
  nlohmann::json values_ = nlohmann::json::object();
  bool loaded_ = false;
  bool behind_ = false;  // the last write failed: memory is ahead of the disk
};

}  // namespace engine
