#pragma once
// Every picture the skin previews tool writes, by resource path under the
// assets folder's Resources/, and writing them without touching unchanged ones:
//   Screens/Sprites/Skins/<Skin>        each skin's picture
//   Screens/Sprites/Skins/Locked        the locked picture of the player's own figure
//   Screens/Sprites/Skins/<Skin>Locked  the locked picture of a skin whose outline differs from it
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace previews {

inline constexpr const char* kSpritesFolder = "Screens/Sprites/Skins/";
inline constexpr const char* kBaseFigureMesh = "Meshes/Characters/Player";

// The sprite paths a skin file names for its pictures.
struct SkinPictures {
  std::string sprite;          // the skin's `_sprite`
  std::string inactiveSprite;  // its `_inactiveSprite`
};

struct PreviewSet {
  std::map<std::string, std::vector<uint8_t>> files;  // resource path -> PNG bytes
  std::map<std::string, SkinPictures> skins;          // by skin file name (Data/Skins/<name>.json)
};

// False, with the reason, when the skins cannot be read.
bool MakePreviews(const std::string& assetsFolder, PreviewSet& previews, std::string& why);

// Writes each file as <assets>/Resources/<path>.png when its bytes differ and
// removes the folder's other pictures; returns how many files were written or
// removed, or -1 (with a message on stderr) on failure.
int WritePreviewFiles(const std::string& assetsFolder);

}  // namespace previews
