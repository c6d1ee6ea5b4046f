/*
 * Paints the whole set of pictures in memory, then brings the sprites folder in line with it.
 * Files are written and stale ones removed only after every picture has been made, so a skin that
 * fails to load leaves the folder as it was. The keys of the picture map serve both as paths to
 * write and as the list of files to keep.
 */
#include "preview_files.h"

#include <exception>
#include <filesystem>
#include <iostream>

#include "generated_files.h"
#include "png_bytes.h"
#include "preview_painter.h"
#include "skin_figure.h"

namespace previews {
namespace {

constexpr const char* kLocked = "Locked";

bool Paint(const std::string& assetsFolder, PreviewSet& previews, std::string& why) {
  std::vector<SkinFigure> skins;
  SkinFigure base;
  if (!LoadSkinFigures(assetsFolder, skins, why) || !LoadMeshFigure(assetsFolder, kBaseFigureMesh, base, why)) return false;
  // Reset only once both loads have succeeded.
  previews = {};
  const std::string sharedLocked = kSpritesFolder + std::string(kLocked);
  const std::vector<uint8_t> baseLocked = EncodePng(PaintLocked(base));
  previews.files[sharedLocked] = baseLocked;
  for (const SkinFigure& skin : skins) {
    SkinPictures& pictures = previews.skins[skin.name];
    pictures.sprite = kSpritesFolder + skin.name;
    previews.files[pictures.sprite] = EncodePng(PaintPreview(skin));
    // Recoloured skins keep the player's outline, and so its locked picture.
    std::vector<uint8_t> locked = EncodePng(PaintLocked(skin));
    // Equal PNG bytes stand for equal outlines, since the locked painter ignores facet colours. A
    // matching skin shares the key, and the next line merely stores the same bytes there again.
    pictures.inactiveSprite = locked == baseLocked ? sharedLocked : pictures.sprite + kLocked;
    previews.files[pictures.inactiveSprite] = std::move(locked);
  }
  return true;
}

}  // namespace

bool MakePreviews(const std::string& assetsFolder, PreviewSet& previews, std::string& why) {
  // Fields of an unexpected JSON type surface as exceptions: one reason, no pictures.
  try {
    return Paint(assetsFolder, previews, why);
  } catch (const std::exception& error) {
    why = error.what();
    return false;
  }
}

int WritePreviewFiles(const std::string& assetsFolder) {
  PreviewSet previews;
  std::string why;
  if (!MakePreviews(assetsFolder, previews, why)) {
    std::cerr << "cutline-skin-previews: " << why << "\n";
    return -1;
  }
  int written = generated_files::WriteChangedResources(assetsFolder, previews.files, ".png", "cutline-skin-previews");
  if (written < 0) return -1;
  // The folder is the tool's own: pictures of skins that are gone go with them.
  const std::filesystem::path folder = std::filesystem::path(assetsFolder) / "Resources" / kSpritesFolder;
  std::error_code error;
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string path = kSpritesFolder + entry.path().stem().string();
    // `path` is built just as the keys are, so a stem matches its entry; files that are not .png
    // stay.
    if (entry.path().extension() != ".png" || previews.files.count(path)) continue;
    std::filesystem::remove(entry.path(), error);
    ++written;
  }
  return written;
}

}  // namespace previews
