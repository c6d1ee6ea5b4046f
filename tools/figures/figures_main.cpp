// cutline-figures ASSETS: writes the characters' meshes, materials, clips,
// animator controllers and templates under ASSETS/Resources, rewriting only
// the files whose text changed.
#include <iostream>

#include "figure_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: cutline-figures ASSETS_FOLDER\n";
    return 2;
  }
  const int written = figures::WriteFigureFiles(argv[1]);
  if (written < 0) return 1;
  if (written > 0) std::cout << "cutline-figures: wrote " << written << " files\n";
  return 0;
}
