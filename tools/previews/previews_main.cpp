// cutline-skin-previews ASSETS: draws every skin's shop picture and locked
// picture under ASSETS/Resources/Screens/Sprites/Skins, rewriting only the
// files whose bytes changed and removing the pictures of skins that are gone.
#include <iostream>

#include "preview_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: cutline-skin-previews ASSETS_FOLDER\n";
    return 2;
  }
  const int written = previews::WritePreviewFiles(argv[1]);
  if (written < 0) return 1;
  if (written > 0) std::cout << "cutline-skin-previews: wrote or removed " << written << " files\n";
  return 0;
}
