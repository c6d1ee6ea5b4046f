// cutline-guids ASSETS_DIR: rewrites ASSETS_DIR/StreamingAssets/guids from the
// files under ASSETS_DIR/Resources, keeping every listed asset's GUID.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "guids_writer_core.h"
#include "presentation/asset_links/guids_file.h"

// Exit codes: 2 for a wrong argument count, 1 for a missing Resources folder or an exception, 0
// otherwise, even when problems were printed.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cutline-guids ASSETS_DIR\n");
    return 2;
  }
  try {
    const std::filesystem::path assets = argv[1];
    const std::filesystem::path file = assets / "StreamingAssets" / std::string(GuidsFile::FileName);
    std::string previous;
    // A missing file leaves previous empty, so every asset then gets a derived GUID.
    if (std::ifstream in{file, std::ios::binary}) {
      previous.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Both steps below append here. Their messages are printed but do not stop the run.
    std::vector<std::string> problems;
    const std::vector<std::string> paths = guids_writer::CollectAssetPaths(assets, problems);
    const std::string text = guids_writer::BuildGuidsText(previous, paths, problems);
    for (const std::string& problem : problems) std::fprintf(stderr, "cutline-guids: %s\n", problem.c_str());
    // Returning before the write keeps the existing guids file; going on would replace it with an
    // empty list.
    if (!std::filesystem::is_directory(assets / "Resources")) return 1;

    const bool written = guids_writer::WriteIfChanged(file, text);
    std::printf("cutline-guids: %zu assets, %s\n", paths.size(), written ? "guids written" : "guids unchanged");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cutline-guids: %s\n", e.what());
    return 1;
  }
}
