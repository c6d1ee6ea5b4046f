#pragma once
// engine::SaveSerializer: typed values under string keys, in named save files of one folder.
//
// Decisions:
//  - A save file is a JSON object inside a checksummed envelope (save_envelope.h), written by
//    SealedFileStore: atomic replacement, the previous good copy kept as "<name>.bak", a copy
//    that fails its check renamed aside and never overwritten.
//  - Each file is read on first use and kept in memory; every change writes the whole file
//    before Save returns, so a value is on disk the moment it changes. A failed write logs one
//    error, keeps the new value in memory, and the next change writes the whole file again.
//  - Stored types: bool, integers, floats, std::string, DateTime, std::vector and
//    std::map<std::string, ...> of those, and records with nlohmann to_json/from_json
//    (NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE is the usual way), nested as deep as kMaxStoredDepth.
//  - Load never fails: an absent key, an unreadable file or a stored value of another type
//    gives the default; the last one logs an error naming the file and the key.
//  - File names are single UTF-8 names inside the folder. A name that could lead elsewhere
//    (separators, "..", NUL, control characters) is refused with an error and nothing is done.
//  - Main thread only. The folder and the FileSystem outlive the serializer.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/storage/file_system.h"
#include "engine/storage/key_value_file.h"
#include "engine/storage/sealed_file_store.h"
#include "engine/storage/stored_value.h"

namespace engine {

class SaveSerializer {
 public:
  // `folder` is the data folder (--data-dir); it is created on the first write.
  SaveSerializer(std::string folder, FileSystem& fileSystem);
  // Its files hold a reference to its store, so it stays where it was made.
  SaveSerializer(const SaveSerializer&) = delete;
  SaveSerializer& operator=(const SaveSerializer&) = delete;

  static constexpr std::string_view DefaultFile() { return "GameSave.es3"; }

  template <class T>
  T Load(std::string_view key, const T& defaultValue, std::string_view file = DefaultFile()) {
    KeyValueFile* values = Open(file);
    const nlohmann::json* stored = values ? values->Find(key) : nullptr;
    if (!stored) return defaultValue;
    T value{};
    std::string why;
    if (!stored_value::Decode(*stored, value, why)) {
      LogError("Save file '" + std::string(file) + "', key '" + std::string(key) + "': " + why + "; using the default");
      return defaultValue;
    }
    return value;
  }

  // A text default reads a std::string.
  template <size_t N>
  std::string Load(std::string_view key, const char (&defaultValue)[N], std::string_view file = DefaultFile()) {
    return Load<std::string>(key, std::string(defaultValue), file);
  }

  template <class T>
  void Save(std::string_view key, const T& value, std::string_view file = DefaultFile()) {
    KeyValueFile* values = Open(file);
    if (!values) return;
    nlohmann::json stored;
    std::string why = stored_value::FindUnstorableKey(key);
    if (!why.empty() || !stored_value::Encode(value, stored, why)) {
      LogError("Save file '" + std::string(file) + "', key '" + std::string(key) + "': " + why + "; not saved");
      return;
    }
    values->Put(key, std::move(stored));
  }

  bool KeyExists(std::string_view key, std::string_view file = DefaultFile());
  void DeleteKey(std::string_view key, std::string_view file = DefaultFile());
  // Whether the file is on disk (its primary or its backup).
  bool FileExists(std::string_view file = DefaultFile());
  // Removes the file and its backup and forgets its values.
  void DeleteFile(std::string_view file = DefaultFile());
  // Removes every save file of the folder, set-aside copies included, and forgets all values.
  // Other files in the folder (the preferences among them) are left alone.
  void DeleteAll();

 private:
  // The file's values, or nullptr (after one error line) when the name is refused.
  KeyValueFile* Open(std::string_view file);

  SealedFileStore store_;
  std::map<std::string, std::unique_ptr<KeyValueFile>, std::less<>> files_;
};

}  // namespace engine
