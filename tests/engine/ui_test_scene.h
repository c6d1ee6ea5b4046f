#pragma once
// Building blocks for interface tests: a portrait canvas at the reference
// resolution and helpers that add positioned rectangles, images and labels.
#include <string>

#include "engine/ui/ui.h"
#include "support/test_world.h"

namespace ui_test {

// A root canvas scaled from 720x1280, with a raycaster.
inline engine::SceneObject& MakeCanvas(testing_support::TestWorld& world, const std::string& name = "Canvas",
                                       int sortingOrder = 0) {
  engine::SceneObject& object = world.GetWorld().CreateObject(name);
  object.AddComponent<engine::RectTransform>();
  object.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
  object.AddComponent<engine::CanvasScaler>();
  object.AddComponent<engine::GraphicRaycaster>();
  return object;
}

// A rectangle anchored at the parent's top left: position of its top left corner and size, canvas pixels.
inline engine::SceneObject& MakeRect(engine::SceneObject& parent, const std::string& name, glm::vec2 topLeft,
                                     glm::vec2 size) {
  engine::SceneObject& object = parent.GetWorld().CreateObject(name, &parent.GetTransform());
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rect.SetPivot(glm::vec2(0.0f));
  rect.SetAnchoredPosition(topLeft);
  rect.SetSizeDelta(size);
  return object;
}

inline engine::SceneObject& MakeImage(engine::SceneObject& parent, const std::string& name, glm::vec2 topLeft,
                                      glm::vec2 size, glm::vec4 colour = glm::vec4(1.0f)) {
  engine::SceneObject& object = MakeRect(parent, name, topLeft, size);
  object.AddComponent<engine::UiImage>().SetColor(colour);
  return object;
}

inline engine::SceneObject& MakeButton(engine::SceneObject& parent, const std::string& name, glm::vec2 topLeft,
                                       glm::vec2 size) {
  engine::SceneObject& object = MakeImage(parent, name, topLeft, size);
  object.AddComponent<engine::Button>();
  return object;
}

inline engine::RectTransform& RectOf(engine::SceneObject& object) { return *object.GetComponent<engine::RectTransform>(); }

}  // namespace ui_test
