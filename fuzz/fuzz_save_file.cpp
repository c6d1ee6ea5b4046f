// Loads arbitrary bytes as a save file. The first byte picks the layout: even writes the rest
// as the file itself (the envelope checks get fuzzed), odd seals the rest in a valid envelope
// first (the JSON and the typed reads behind it get fuzzed).
#include <stdlib.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/storage/posix_file_system.h"
#include "engine/storage/save_envelope.h"
#include "engine/storage/save_file_serializer.h"

namespace {

struct Record {
  std::string id;
  int progress = 0;
  std::vector<float> weights;
  engine::DateTime when;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, id, progress, weights, when)

const std::string kFile = "\xD0\xA1urrenciesData.es3";

std::string MakeFolder() {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  // tmpfs when there is one: its fsync costs nothing, so the fuzzer runs many more inputs.
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::string pattern = (base / "cutline-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) abort();
  static std::string made = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(made, ignored);
  });
  return pattern;
}

void ReadEveryType(engine::SaveSerializer& saves, const std::string& key) {
  (void)saves.Load(key, 0, kFile);
  (void)saves.Load(key, int64_t{0}, kFile);
  (void)saves.Load(key, 0u, kFile);
  (void)saves.Load(key, 0.0f, kFile);
  (void)saves.Load(key, false, kFile);
  (void)saves.Load(key, std::string(), kFile);
  (void)saves.Load(key, engine::DateTime::Min(), kFile);
  (void)saves.Load(key, std::vector<std::string>(), kFile);
  (void)saves.Load(key, std::vector<float>(), kFile);
  (void)saves.Load(key, std::map<std::string, int>(), kFile);
  (void)saves.Load(key, std::map<std::string, Record>(), kFile);
  (void)saves.Load(key, Record(), kFile);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = MakeFolder();
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string bytes = (data[0] & 1) ? engine::SealPayload("cutline-save", rest) : rest;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  std::ofstream(folder + "/" + kFile, std::ios::binary) << bytes;

  engine::PosixFileSystem fileSystem;
  engine::SaveSerializer saves(folder, fileSystem);
  for (const char* key : {"CURRENCY_MAIN", "CURRENCY_PREMIUM", "a", "list", "map", "record", "when"}) {
    ReadEveryType(saves, key);
  }
  // A change after a damaged load must write a file that reads back.
  saves.Save("CURRENCY_MAIN", 1, kFile);
  saves.Save("record", Record{"daily", 2, {0.5f}, engine::DateTime::Min()}, kFile);
  engine::SaveSerializer reader(folder, fileSystem);
  if (reader.Load("CURRENCY_MAIN", 0, kFile) != 1 || reader.Load("record", Record(), kFile).id != "daily") abort();
  return 0;
}
