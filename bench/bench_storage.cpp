// One value change written atomically: Save of an int into a save file of about 20 keys,
// on the real file system (temp write, fsync, two renames, folder fsync).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/posix_file_system.h"
#include "engine/storage/save_file_serializer.h"

namespace {

void BM_SaveOneIntChange(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "cutline-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  {
    engine::PosixFileSystem fileSystem;
    engine::SaveSerializer saves(folder, fileSystem);
    const std::string file = "\xD0\xA1urrenciesData.es3";
    for (int i = 0; i < 19; ++i) saves.Save("key_" + std::to_string(i), i * 1000, file);
    int coins = 0;
    for (auto _ : state) saves.Save("CURRENCY_MAIN", ++coins, file);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveOneIntChange)->Unit(benchmark::kMicrosecond);

}  // namespace
