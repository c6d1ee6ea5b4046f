#pragma once
// Keyed poses of the figures' bones, written as animation clips.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace figures {

// Euler degrees per bone (unlisted bones rest) and the hips' shift from rest.
struct Pose {
  std::map<std::string, glm::vec3> angles;
  glm::vec3 hips{0.0f};

  Pose& Set(const std::string& bone, glm::vec3 euler) {
    angles[bone] = euler;
    return *this;
  }
  Pose& Lift(glm::vec3 shift) {
    hips = shift;
    return *this;
  }
};

struct ClipEvent {
  float time;
  std::string key;                    // the string the function is called with, if any
  std::string function = "OnEvent";   // the model's event handlers' OnEvent, or "ShotAvailable"
};

struct Clip {
  std::string name;  // the file name: the override slot of an attack
  float length;
  bool loop;
  std::vector<std::pair<float, Pose>> keys;  // by time, the first at 0
  std::vector<ClipEvent> events;
};

// Every bone's three angles and the hips' position, so any clip fully
// overrides the one it fades from.
nlohmann::ordered_json ClipJson(const Clip& clip);

std::vector<Clip> PlayerClips();
std::vector<Clip> EnemyClips();
std::vector<Clip> HostageClips();
// The thrower's: a blade held out in front, and the throw.
std::vector<Clip> ThrowerClips();
// Where the thrower's right hand rests while it holds a blade, model space.
glm::vec3 ThrowerHandHold();

}  // namespace figures
