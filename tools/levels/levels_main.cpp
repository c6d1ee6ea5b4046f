// cutline-levels ASSETS: writes the generated levels, their locations' materials
// and the locations settings under ASSETS/Resources, rewriting only the files
// whose text changed.
#include <iostream>

#include "level_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: cutline-levels ASSETS_FOLDER\n";
    return 2;
  }
  const int written = levels::WriteLevelFiles(argv[1]);
  if (written < 0) return 1;
  if (written > 0) std::cout << "cutline-levels: wrote " << written << " files\n";
  return 0;
}
