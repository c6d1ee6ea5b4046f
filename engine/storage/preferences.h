#pragma once
// engine::Preferences: small stored settings (int, float, string by key).
//  - One file, FileName() in the data folder beside the save files, written through the same
//    SealedFileStore as they are (atomic, checksummed, with a backup) on every change.
//  - Read on first use and kept in memory. A key read as another type than it holds logs one
//    error and gives the default.
//  - Main thread only. The folder and the FileSystem outlive the preferences.
#include <string>
#include <string_view>

#include "engine/storage/file_system.h"
#include "engine/storage/key_value_file.h"
#include "engine/storage/sealed_file_store.h"

namespace engine {

class Preferences {
 public:
  Preferences(std::string folder, FileSystem& fileSystem);
  // Its files hold a reference to its store, so it stays where it was made.
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  static constexpr std::string_view FileName() { return "Preferences.prefs"; }

  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});

  void SetInt(std::string_view key, int value);
  // NaN and infinity are refused with an error.
  void SetFloat(std::string_view key, float value);
  // Text that is not valid UTF-8 is refused with an error.
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  // Removes the file and every key.
  void DeleteAll();

 private:
  template <class T>
  T Get(std::string_view key, T defaultValue);
  template <class T>
  void Set(std::string_view key, const T& value);

  SealedFileStore store_;
  KeyValueFile values_;
};

}  // namespace engine
