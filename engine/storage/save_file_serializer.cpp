/*
 * Maps save file names to KeyValueFile objects that share one SealedFileStore. Open is the gate:
 * it refuses bad names and creates an object on first use, and the key operations, the header's
 * Load and Save templates among them, go through it. Deleting acts on the disk through the store
 * first, then on the values in memory.
 */
#include "engine/storage/save_file_serializer.h"

#include "engine/storage/preferences.h"

namespace engine {
namespace {

// The preferences share the folder; a save under their name would set their file aside.
bool IsUsableName(std::string_view file, std::string& why) {
  // IsValidName would accept this name. The preferences carry another magic, so this store would
  // see their file as damaged.
  if (file == Preferences::FileName()) {
    why = "the name is the preferences file's";
    return false;
  }
  return SealedFileStore::IsValidName(file, why);
}

}  // namespace

SaveSerializer::SaveSerializer(std::string folder, FileSystem& fileSystem)
    : store_(fileSystem, std::move(folder), "cutline-save", "save file", &KeyValueFile::IsValidPayload) {}

KeyValueFile* SaveSerializer::Open(std::string_view file) {
  // Names already in the map passed the check when they were added.
  if (auto it = files_.find(file); it != files_.end()) return it->second.get();
  std::string why;
  if (!IsUsableName(file, why)) {
    LogError("Save file name refused (" + why + "): " + SealedFileStore::Printable(file));
    return nullptr;
  }
  auto values = std::make_unique<KeyValueFile>(store_, std::string(file));
  return files_.emplace(std::string(file), std::move(values)).first->second.get();
}

bool SaveSerializer::KeyExists(std::string_view key, std::string_view file) {
  KeyValueFile* values = Open(file);
  return values && values->Find(key) != nullptr;
}

void SaveSerializer::DeleteKey(std::string_view key, std::string_view file) {
  if (KeyValueFile* values = Open(file)) values->Erase(key);
}

bool SaveSerializer::FileExists(std::string_view file) {
  std::string why;
  if (!IsUsableName(file, why)) {
    LogError("Save file name refused (" + why + "): " + SealedFileStore::Printable(file));
    return false;
  }
  // Asks the disk without calling Open, so a query adds no entry to files_.
  return store_.Exists(std::string(file));
}

void SaveSerializer::DeleteFile(std::string_view file) {
  KeyValueFile* values = Open(file);
  if (!values) return;
  store_.Remove(values->Name());
  values->Forget();
}

void SaveSerializer::DeleteAll() {
  store_.RemoveAll();
  // Destroys the KeyValueFile objects, so a pointer obtained from Open must not be kept across
  // this call.
  files_.clear();
}

}  // namespace engine
