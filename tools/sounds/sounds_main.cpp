// cutline-sounds ASSETS_DIR: renders the game's sounds into ASSETS_DIR/Resources/Sounds.
#include <iostream>
#include <string>

#include "tools/sounds/sound_files.h"

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage and 1 a failure while writing.
  if (argc != 2) {
    std::cerr << "usage: cutline-sounds ASSETS_DIR\n";
    return 2;
  }
  const sounds::WriteReport report = sounds::WriteSounds(std::string(argv[1]) + "/Resources/Sounds");
  if (!report.error.empty()) {
    std::cerr << "cutline-sounds: " << report.error << "\n";
    return 1;
  }
  // Prints nothing when all files were already up to date, which keeps repeated builds quiet.
  if (report.written > 0) std::cout << "cutline-sounds: wrote " << report.written << " files\n";
  return 0;
}
