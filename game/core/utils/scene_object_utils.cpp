/*
 * Recovers an object's name without its clone marks and searches a hierarchy by name. The search
 * compares names as they stand, so a cloned child is not found by its original name.
 */
#include "core/utils/scene_object_utils.h"

#include <deque>

#include "engine/scene/scene_object.h"

std::string SceneObjectUtils::OriginalName(const engine::SceneObject& object) { return OriginalName(object.Name()); }

std::string SceneObjectUtils::OriginalName(std::string_view name) {
  static constexpr std::string_view clone = "(Clone)";
  std::string result;
  result.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    // Near the end compare sees a shorter tail, which simply does not match. Removal is a single
    // pass: text that closes up into a new mark is kept.
    if (name.compare(i, clone.size(), clone) == 0) {
      i += clone.size();
    } else {
      result += name[i++];
    }
  }
  constexpr std::string_view whiteSpace = " \t\n\r\f\v";
  const size_t first = result.find_first_not_of(whiteSpace);
  if (first == std::string::npos) return {};
  const size_t last = result.find_last_not_of(whiteSpace);
  // Trims the ends only; white space inside the name stays.
  return result.substr(first, last - first + 1);
}

engine::SceneObject* SceneObjectUtils::FindDeepChild(engine::SceneObject& parent, std::string_view name) {
  // The queue is first in, first out, so the match nearest the parent wins over deeper ones.
  std::deque<engine::Transform*> queue{&parent.GetTransform()};
  while (!queue.empty()) {
    engine::Transform* current = queue.front();
    queue.pop_front();
    if (current->GetSceneObject().Name() == name) return &current->GetSceneObject();
    for (engine::Transform* child : current->Children()) queue.push_back(child);
  }
  return nullptr;
}
