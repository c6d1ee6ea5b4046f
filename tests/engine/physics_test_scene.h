#pragma once
// Helpers for the physics tests: a TestWorld stepping physics once per frame,
// object builders and a component that records every contact it hears.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "support/log_capture.h"
#include "support/test_world.h"

// Records contact notifications as "trigger+ Other", "collision- Other", ...
class ContactRecorder : public engine::Component {
 public:
  std::vector<std::string> events;
  std::vector<engine::Collision> collisions;  // enters, as received
  std::function<void(engine::Collider&)> onTriggerEnter;

  void OnTriggerEnter(engine::Collider& other) override {
    events.push_back("trigger+ " + other.Name());
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(engine::Collider& other) override { events.push_back("trigger- " + other.Name()); }
  void OnCollisionEnter(const engine::Collision& collision) override {
    events.push_back("collision+ " + collision.collider->Name());
    collisions.push_back(collision);
  }
  void OnCollisionExit(const engine::Collision& collision) override {
    events.push_back("collision- " + collision.collider->Name());
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;  // one fixed step per test frame

  PhysicsTest() { Fresh(); }

  // A new world, for each case of a table.
  void Fresh() {
    world_.reset();
    world_ = std::make_unique<testing_support::TestWorld>();
    world_->GetTime().SetFixedDeltaTime(kStep);
    // The first frame has no time behind it and takes no fixed step.
    world_->Step();
  }

  testing_support::TestWorld& World() { return *world_; }
  engine::PhysicsWorld& Physics() { return world_->GetPhysics(); }
  void Step(int frames = 1) { world_->Step(frames); }

  engine::SceneObject& Object(const std::string& name, glm::vec3 position, engine::Transform* parent = nullptr) {
    engine::SceneObject& o = world_->GetWorld().CreateObject(name, parent);
    o.GetTransform().SetPosition(position);
    return o;
  }
  // A static floor whose top face is at y = 0.
  engine::SceneObject& Ground(int layer = 0) {
    engine::SceneObject& o = Object("Ground", {0, -0.5f, 0});
    o.SetLayer(layer);
    o.AddComponent<engine::BoxCollider>().SetSize({50, 1, 50});
    return o;
  }
  engine::SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
    engine::SceneObject& o = Object(name, position);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }
  engine::SceneObject& Ball(const std::string& name, glm::vec3 position, float radius = 0.5f) {
    engine::SceneObject& o = Object(name, position);
    o.AddComponent<engine::Rigidbody>();
    o.AddComponent<engine::SphereCollider>().SetRadius(radius);
    return o;
  }
  engine::SceneObject& Trigger(const std::string& name, glm::vec3 position, glm::vec3 size) {
    engine::SceneObject& o = Box(name, position, size);
    o.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    return o;
  }
  // A kinematic body the test moves through its Transform.
  engine::SceneObject& Mover(const std::string& name, glm::vec3 position, float radius = 0.25f) {
    engine::SceneObject& o = Ball(name, position, radius);
    o.GetComponent<engine::Rigidbody>()->SetKinematic(true);
    return o;
  }

  std::unique_ptr<testing_support::TestWorld> world_;
};
