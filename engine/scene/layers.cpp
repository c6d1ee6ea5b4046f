/*
 * Maps layer indices to names and back over one table of strings, where an empty string marks a
 * layer with no name.
 */
#include "engine/scene/layers.h"

namespace engine {

std::array<std::string, Layers::Count>& Layers::Names() {
  // A function-local table, so layers named from static initialisers in other
  // files find it built.
  static std::array<std::string, Count> names = [] {
    std::array<std::string, Count> table;
    table[0] = "Default";
    return table;
  }();
  return names;
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < Count; ++i) {
    if (names[i] == name) return i;
  }
  return -1;
}

std::string_view Layers::LayerToName(int layer) { return IsValid(layer) ? std::string_view(Names()[layer]) : std::string_view(); }

bool Layers::SetLayerName(int layer, std::string_view name) {
  if (layer < 1 || layer >= Count || name.empty()) return false;
  const int existing = NameToLayer(name);
  // Giving a layer the name it already has succeeds.
  if (existing >= 0 && existing != layer) return false;
  Names()[layer] = std::string(name);
  return true;
}

}  // namespace engine
