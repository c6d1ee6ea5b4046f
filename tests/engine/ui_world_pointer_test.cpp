/*
 * Sends pointer presses through the whole input path and checks which object hears them when a
 * physics raycaster makes colliders clickable. The fixture puts a crate in front of the camera and
 * counts the events that the interface did not take. Recorders on the crate, on a panel or on a
 * parent object write to one shared log, so a single comparison checks both who was called and in
 * what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "ui_test_scene.h"

namespace {

using engine::PointerEventData;
using engine::PointerPhase;
using engine::SceneObject;

// Writes its object's name with each event, so recorders on different objects can share one log.
// The log is held by reference and belongs to the fixture.
class Recorder final : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { log_.push_back(Name() + ":down"); }
  void OnPointerUp(PointerEventData&) override { log_.push_back(Name() + ":up"); }
  void OnPointerClick(PointerEventData& data) override {
    log_.push_back(Name() + ":click");
    // Kept so that a test can check where the ray met the collider, not just that it did.
    lastHit = data.worldPosition;
  }
  glm::vec3 lastHit{0.0f};

 private:
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

// A camera at the origin looking along +Z with a physics raycaster, and a crate 5 m ahead.
class UiWorldPointer : public ::testing::Test {
 protected:
  UiWorldPointer() {
    SceneObject& eye = world_.GetWorld().CreateObject("Camera");
    eye.AddComponent<engine::Camera>().SetMain(true);
    raycaster_ = &eye.AddComponent<engine::PhysicsRaycaster>();
    SceneObject& crate = world_.GetWorld().CreateObject("Crate");
    crate.GetTransform().SetPosition({0, 0, 5});
    crate.AddComponent<engine::BoxCollider>();
    crate_ = &crate;
    // Counts each pointer event that did not land on the interface. A tap is a down and an up, so
    // an uncovered tap adds 2.
    world_.GetUi().OnPointerNotOverUi.Add([this](const engine::PointerEvent&) { ++sceneTouches_; });
  }
  // Steps after each event, so a press and its release are handled in separate frames.
  void Pointer(PointerPhase phase, glm::vec2 at) {
    world_.GetInput().QueuePointer(phase, at);
    world_.Step();
  }

  // The middle of the 720 by 1280 screen, where the camera's ray runs straight along +Z into the
  // crate. kAside is near a corner and misses it.
  static constexpr glm::vec2 kCentre{360, 640};
  static constexpr glm::vec2 kAside{40, 40};
  testing_support::TestWorld world_;
  engine::PhysicsRaycaster* raycaster_ = nullptr;
  SceneObject* crate_ = nullptr;
  Log log_;
  int sceneTouches_ = 0;
};

TEST_F(UiWorldPointer, TapOnAColliderClicksItsObjectAndTheSceneStillHearsThePointer) {
  Recorder& recorder = crate_->AddComponent<Recorder>(log_);
  Pointer(PointerPhase::Down, kCentre);
  Pointer(PointerPhase::Up, kCentre);
  EXPECT_EQ(log_, (Log{"Crate:down", "Crate:up", "Crate:click"}));
  EXPECT_EQ(sceneTouches_, 2);
  // The crate's centre is at z 5 and its collider is 1 m deep, so the ray enters at 5 - 0.5 = 4.5.
  EXPECT_NEAR(recorder.lastHit.z, 4.5f, 1e-3f);  // the crate's near face
}

TEST_F(UiWorldPointer, WhatDoesNotReachTheCollider) {
  struct Case {
    const char* name;
    glm::vec2 down, up;
    bool coveredByInterface;
    bool maskedOut;
    Log expected;
    int sceneTouches;
  };
  // A release goes to the object that was pressed, even when the pointer has left it, but the
  // click needs both on the same object. A panel over the crate takes all three events and leaves
  // the scene count at 0.
  const Case cases[] = {
      {"a tap beside it", kAside, kAside, false, false, {}, 2},
      {"released off it", kCentre, kAside, false, false, {"Crate:down", "Crate:up"}, 2},
      {"under the interface", kCentre, kCentre, true, false, {"Panel:down", "Panel:up", "Panel:click"}, 0},
      {"outside the raycaster's layers", kCentre, kCentre, false, true, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    sceneTouches_ = 0;
    Recorder* recorder = &crate_->AddComponent<Recorder>(log_);
    SceneObject* canvas = nullptr;
    if (c.coveredByInterface) {
      canvas = &ui_test::MakeCanvas(world_);
      // Covers the full screen, so the centre tap has to pass through the panel to reach the
      // crate.
      ui_test::MakeImage(*canvas, "Panel", {0, 0}, {720, 1280}).AddComponent<Recorder>(log_);
    }
    // The crate is on layer 0, so a mask with every bit but that one makes the raycaster ignore
    // it.
    raycaster_->SetEventMask(c.maskedOut ? ~engine::Layers::Bit(0) : engine::kAllLayers);
    Pointer(PointerPhase::Down, c.down);
    Pointer(PointerPhase::Up, c.up);
    EXPECT_EQ(log_, c.expected);
    EXPECT_EQ(sceneTouches_, c.sceneTouches);
    // The fixture is shared by all the cases. A recorder left on the crate would log the next tap
    // twice, and a canvas left behind would take the tap meant for the case after it.
    world_.GetWorld().Destroy(*recorder);
    if (canvas) world_.GetWorld().Destroy(*canvas);
    world_.Step();
  }
}

TEST_F(UiWorldPointer, HandlerOnAParentTakesItsChildsCollider) {
  SceneObject& stack = world_.GetWorld().CreateObject("Stack");
  stack.AddComponent<Recorder>(log_);
  // The crate itself has no recorder here, so the event has to climb from the collider's object to
  // the nearest parent that handles it. The log then carries the parent's name.
  crate_->GetTransform().SetParent(&stack.GetTransform());
  Pointer(PointerPhase::Down, kCentre);
  Pointer(PointerPhase::Up, kCentre);
  EXPECT_EQ(log_, (Log{"Stack:down", "Stack:up", "Stack:click"}));
}

}  // namespace
