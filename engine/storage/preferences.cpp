/*
 * Keeps typed settings as JSON values in one KeyValueFile, backed by a SealedFileStore with its
 * own magic. The public getters and setters only pick a type; the Get and Set templates do the
 * decoding, encoding and error logging.
 */
#include "engine/storage/preferences.h"

#include "engine/core/log.h"
#include "engine/storage/stored_value.h"

namespace engine {

// store_ is declared before values_, so it is already built when values_ receives it.
Preferences::Preferences(std::string folder, FileSystem& fileSystem)
    : store_(fileSystem, std::move(folder), "cutline-prefs", "preferences file", &KeyValueFile::IsValidPayload),
      values_(store_, std::string(FileName())) {}

template <class T>
T Preferences::Get(std::string_view key, T defaultValue) {
  const nlohmann::json* stored = values_.Find(key);
  if (!stored) return defaultValue;
  // Decoding goes into a separate value, so a failed decode can't leak a half-filled result to the
  // caller.
  T value{};
  std::string why;
  if (!stored_value::Decode(*stored, value, why)) {
    LogError("Preference '" + std::string(key) + "': " + why + "; using the default");
    return defaultValue;
  }
  return value;
}

template <class T>
void Preferences::Set(std::string_view key, const T& value) {
  nlohmann::json stored;
  std::string why = stored_value::FindUnstorableKey(key);
  // A bad key skips Encode, so why still holds the key's reason. Either refusal returns before Put
  // and leaves the earlier value alone.
  if (!why.empty() || !stored_value::Encode(value, stored, why)) {
    LogError("Preference '" + std::string(key) + "': " + why + "; not saved");
    return;
  }
  values_.Put(key, std::move(stored));
}

int Preferences::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// True for a value of any type, so GetInt can still give its default for a key that exists.
bool Preferences::HasKey(std::string_view key) { return values_.Find(key) != nullptr; }
void Preferences::DeleteKey(std::string_view key) { values_.Erase(key); }

void Preferences::DeleteAll() {
  // The store deletes only files; values_ has to drop its copy in memory separately.
  store_.Remove(values_.Name());
  values_.Forget();
}

}  // namespace engine
