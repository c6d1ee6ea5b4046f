#pragma once
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

class SceneObjectUtils {
 public:
  // The name with every "(Clone)" removed, trimmed of surrounding white space.
  static std::string OriginalName(const engine::SceneObject& object);
  static std::string OriginalName(std::string_view name);

  // Breadth first, the parent itself first, inactive objects included; exact name match.
  static engine::SceneObject* FindDeepChild(engine::SceneObject& parent, std::string_view name);
};
