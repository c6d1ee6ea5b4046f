#pragma once
// A camera rig built from a small template in a fresh test world: the rig object
// carries an engine camera and the controller, with the camera infos a test
// passes. The rig has started (first follow step done) when the constructor returns.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "camera/camera_controller.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "support/test_world.h"

namespace camera_testing {

inline constexpr float kFrame = 1.0f / 60.0f;
// With these speeds every follow step closes the whole gap, so the camera sits
// exactly where the controller aims it.
inline constexpr float kSnap = 60.0f;

inline nlohmann::json Vec(glm::vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// A curve through (0, 0), (0.5, mid) and (1, 1) with flat tangents.
inline nlohmann::json ThreeKeyCurve(float mid) {
  auto key = [](float time, float value) {
    return nlohmann::json{{"time", time}, {"value", value}, {"inTangent", 0}, {"outTangent", 0}};
  };
  return {{"keys", nlohmann::json::array({key(0, 0), key(0.5f, mid), key(1, 1)})}};
}

inline nlohmann::json Info(const std::string& type, glm::vec3 offset, glm::vec3 angle, float duration,
                           float followSpeed = kSnap, float lookSpeed = kSnap) {
  return {{"Type", type},       {"PositionOffset", Vec(offset)}, {"Angle", Vec(angle)},
          {"FollowSpeed", followSpeed}, {"LookSpeed", lookSpeed}, {"switchDuration", duration}};
}

// Where the rig is placed and the type it starts with.
struct RigStart {
  std::string defaultType = "Start";
  glm::vec3 position{0.0f};
  glm::vec3 eulerDegrees{0.0f};
};

class Rig {
 public:
  explicit Rig(std::initializer_list<nlohmann::json> infos, RigStart start = {})
      : Rig(std::vector<nlohmann::json>(infos), std::move(start)) {}
  explicit Rig(std::vector<nlohmann::json> infos, RigStart start = {}) {
    world.Step();  // the first frame of a world has no delta
    nlohmann::json document = {
        {"name", "Rig"},
        {"transform", {{"position", Vec(start.position)}, {"rotation", Vec(start.eulerDegrees)}}},
        {"components",
         {{{"type", "Camera"}, {"id", 1}},
          {{"type", "CameraController"},
           {"id", 2},
           {"fields",
            {{"defaultCameraType", start.defaultType},
             {"cameraInfos", nlohmann::json(infos)}, {"currentCamera", {{"ref", 1}}}}}}}}};
    prototype = engine::Template::FromJson(document, {"camera_rig", "", nullptr});
    EXPECT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->ErrorCount(), 0);
    object = &engine::Instantiate(*prototype);
    controller = object->GetComponent<CameraController>();
    world.Step();
  }

  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  engine::Transform& Transform() { return object->GetTransform(); }
  engine::Transform& MakeObject(const std::string& name, glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
    engine::Transform& transform = world.GetWorld().CreateObject(name).GetTransform();
    transform.SetPosition(position);
    transform.SetEulerAngles(eulerDegrees);
    return transform;
  }

  testing_support::TestWorld world;
  std::shared_ptr<const engine::Template> prototype;
  engine::SceneObject* object = nullptr;
  CameraController* controller = nullptr;
};

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// 1 for the same rotation, whatever the sign of the quaternions.
inline float Alignment(glm::quat a, glm::quat b) { return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))); }

}  // namespace camera_testing
