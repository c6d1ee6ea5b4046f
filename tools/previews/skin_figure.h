#pragma once
// A skin's figure as the previews draw it: the triangles of every element of
// the skin's look, posed as the player stands idle with the katana in hand,
// coloured by the part colours times the element's material colour. Read
// from the authored skin files under Resources/Data/Skins.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace previews {

struct Facet {
  std::array<glm::vec3, 3> corners;  // metres, the figure's model space
  glm::vec3 normal;                  // unit, outward
  glm::vec4 colour;
};

struct SkinFigure {
  std::string name;  // the skin file's name: Data/Skins/<name>.json
  std::vector<Facet> facets;
};

// Every skin of the assets folder, by file name. False, with the reason, when
// a skin file or one of its meshes or materials cannot be read.
bool LoadSkinFigures(const std::string& assetsFolder, std::vector<SkinFigure>& figures, std::string& why);

// The figure of one mesh with no material tint (the player's own look).
bool LoadMeshFigure(const std::string& assetsFolder, const std::string& meshPath, SkinFigure& figure, std::string& why);

}  // namespace previews
