/*
 * Keeps a JSON object in memory in front of a sealed file store. Lookups and changes load the file
 * first if needed, and a change then serializes the whole object and hands it to the store. Two
 * flags steer this: one stops repeated loads, the other records that the last write did not reach
 * the store.
 */
#include "engine/storage/key_value_file.h"

#include "engine/core/log.h"
#include "engine/storage/stored_value.h"

namespace engine {
namespace {

// The nesting depth of JSON text, counted before parsing so deep input can't exhaust memory
// or the stack of the recursive code that later walks the document.
bool NestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character, so the quote in "a\"[" does not end the string and the
      // bracket after it is not counted as nesting.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// Both kinds of failure come back as a discarded value with the reason in `why`, so callers need
// only test is_discarded().
nlohmann::json ParseObject(std::string_view payload, std::string& why) {
  // One level for the file's own object around the values.
  if (!NestingWithin(payload, kMaxStoredDepth + 1)) {
    why = "nested deeper than " + std::to_string(kMaxStoredDepth) + " levels";
    return nlohmann::json::value_t::discarded;
  }
  nlohmann::json document = nlohmann::json::parse(payload, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    why = "the payload is not JSON";
  } else if (!document.is_object()) {
    why = "the payload is not a JSON object";
    document = nlohmann::json::value_t::discarded;
  }
  return document;
}

}  // namespace

KeyValueFile::KeyValueFile(SealedFileStore& store, std::string name) : store_(store), name_(std::move(name)) {}

bool KeyValueFile::IsValidPayload(std::string_view payload, std::string& why) {
  return !ParseObject(payload, why).is_discarded();
}

void KeyValueFile::EnsureLoaded() {
  if (loaded_) return;
  // Set before the load is tried, so a file that fails to load is not read again on each call;
  // only Forget() allows another try.
  loaded_ = true;
  behind_ = false;
  values_ = nlohmann::json::object();
  const SealedFileStore::LoadResult loaded = store_.Load(name_);
  if (loaded.status != SealedFileStore::LoadStatus::Loaded && loaded.status != SealedFileStore::LoadStatus::Recovered) {
    return;
  }
  // The store ran IsValidPayload on this payload already; this cannot fail unless its check differs.
  std::string why;
  nlohmann::json document = ParseObject(loaded.payload, why);
  if (document.is_discarded()) {
    LogError("The stored file '" + name_ + "' can't be used: " + why);
    return;
  }
  values_ = std::move(document);
}

// The pointer leads into values_, so it must not be kept past an Erase() of that key or a
// Forget().
const nlohmann::json* KeyValueFile::Find(std::string_view key) {
  EnsureLoaded();
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

void KeyValueFile::Put(std::string_view key, nlohmann::json value) {
  EnsureLoaded();
  auto it = values_.find(key);
  // An unchanged value costs no write, unless the last write failed: then even an equal value
  // triggers one, to bring the disk up to date.
  if (it != values_.end() && *it == value && !behind_) return;
  values_[std::string(key)] = std::move(value);
  Write();
}

void KeyValueFile::Erase(std::string_view key) {
  EnsureLoaded();
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Write();
}

// Changes whose write failed are lost here, as they exist only in memory.
void KeyValueFile::Forget() {
  values_ = nlohmann::json::object();
  loaded_ = false;
  behind_ = false;
}

void KeyValueFile::Write() {
  std::string payload;
  // dump() throws when a string is not valid UTF-8; the value then stays in memory and the file
  // counts as behind.
  try {
    payload = values_.dump();
  } catch (const nlohmann::json::exception& e) {
    LogError("Can't write the stored file '" + name_ + "': " + e.what());
    behind_ = true;
    return;
  }
  behind_ = !store_.Store(name_, payload);
}

}  // namespace engine
