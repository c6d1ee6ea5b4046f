#pragma once
// A portrait canvas in a test world for widget tests, rectangles placed on it,
// taps routed through the interface as a finger's, and the steps a screen runs
// on its components.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/ui/ui.h"
#include "support/test_world.h"
#include "ui/i_screen_component.h"

namespace widgets_testing {

class WidgetWorld {
 public:
  WidgetWorld() : WidgetWorld(std::make_unique<testing_support::TestWorld>()) {}
  explicit WidgetWorld(std::unique_ptr<testing_support::TestWorld> testWorld) : owned(std::move(testWorld)), world(*owned) {
    canvas = &world.GetWorld().CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::GraphicRaycaster>();
  }

  // Anchored at the parent's top left: the top left corner and the size, canvas pixels.
  engine::SceneObject& MakeRect(const std::string& name, glm::vec2 topLeft, glm::vec2 size,
                                engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object =
        world.GetWorld().CreateObject(name, &(parent ? parent : canvas)->GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect.SetPivot(glm::vec2(0.0f));
    rect.SetAnchoredPosition(topLeft);
    rect.SetSizeDelta(size);
    return object;
  }

  engine::SceneObject& MakeButton(const std::string& name, glm::vec2 topLeft, glm::vec2 size,
                                  engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = MakeRect(name, topLeft, size, parent);
    object.AddComponent<engine::UiImage>();
    object.AddComponent<engine::Button>();
    return object;
  }

  // A copy of an authored template under the canvas, named as the template is.
  engine::SceneObject& Place(const std::string& templatePath) {
    auto source = world.GetResources().LoadTemplate(templatePath);
    EXPECT_NE(source, nullptr) << templatePath;
    engine::SceneObject& copy = engine::Instantiate(*source, &canvas->GetTransform());
    copy.SetName(source->Name());
    return copy;
  }

  engine::SceneObject* Find(const std::string& path) {
    engine::UiLookup found = world.GetUi().Find(path);
    if (found.object == nullptr) ADD_FAILURE() << found.error;
    return found.object;
  }

  glm::vec2 CenterOf(const engine::SceneObject& object) {
    return world.GetUi().CenterOf(object).value_or(glm::vec2(-1.0f));
  }

  void Down(glm::vec2 at) {
    world.GetInput().QueuePointer(engine::PointerPhase::Down, at);
    world.Step();
  }
  void Up(glm::vec2 at) {
    world.GetInput().QueuePointer(engine::PointerPhase::Up, at);
    world.Step();
  }
  void Tap(glm::vec2 at) {
    Down(at);
    Up(at);
  }
  void Tap(const std::string& path) {
    engine::SceneObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(world.GetUi().IsInteractable(*object)) << path;
    Tap(CenterOf(*object));
  }

  // What a screen does with its components: finds the active ones and creates
  // them once, then initialises and shows them on each show.
  void CreateComponents(engine::SceneObject& root) {
    screenComponents.clear();
    for (IScreenComponent* component : root.GetComponentsInChildren<IScreenComponent>()) {
      if (auto* asComponent = dynamic_cast<engine::Component*>(component)) screenComponents.emplace_back(asComponent);
    }
    for (IScreenComponent* component : ScreenComponents()) component->Create();
  }
  void ShowComponents() {
    for (IScreenComponent* component : ScreenComponents()) component->Initialize(nullptr);
    for (IScreenComponent* component : ScreenComponents()) component->Show();
  }
  void HideComponents() {
    for (IScreenComponent* component : ScreenComponents()) component->Hide();
  }

  std::unique_ptr<testing_support::TestWorld> owned;
  testing_support::TestWorld& world;
  engine::SceneObject* canvas = nullptr;

 private:
  std::vector<IScreenComponent*> ScreenComponents() {
    std::vector<IScreenComponent*> live;
    for (const auto& ref : screenComponents) {
      if (auto* component = dynamic_cast<IScreenComponent*>(ref.Get())) live.push_back(component);
    }
    return live;
  }

  std::vector<engine::Ref<engine::Component>> screenComponents;
};

}  // namespace widgets_testing
