#pragma once
// The figures' shared skeleton and each character's look: bones at their rest
// placement and the primitive parts that follow them.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace figures {

struct Bone {
  std::string name;
  int parent;            // index into the bone list, -1 for the model itself
  glm::vec3 offset;      // rest position in the parent's space, metres
  bool hasBody;          // a ragdoll body with a collider
};

// Hips first; every parent comes before its children.
const std::vector<Bone>& Skeleton();
int BoneIndex(const std::string& name);
// Rest position in the model's space.
glm::vec3 ModelPosition(int bone);
// The object below the animated model that holds the skin and the bones.
inline constexpr const char* kRig = "Rig";
// "Rig/Hips/Spine/Chest" below the animated model.
std::string BonePath(int bone);

struct Part {
  std::string shape;  // Box, Sphere, Capsule, Cylinder, Cone
  glm::vec3 size{0.0f};
  float radius = 0.0f;
  float height = 0.0f;
  glm::vec3 offset{0.0f};  // from the bone's rest position, model axes
  glm::vec3 rotation{0.0f};  // Euler degrees
  glm::vec4 colour{1.0f};
  std::string bone;
};

struct Palette {
  glm::vec4 skin, top, sleeve, bottom, shoes, hair, accent, blood;
};

struct Look {
  std::string name;  // file names: Meshes/Characters/<name>
  Palette palette;
  std::vector<Part> parts;
};

Look PlayerLook();
Look EnemyLook();
Look HostageLook();

// The katana in the hand's space, blade along +Z, and the player's attack ring.
std::vector<Part> KatanaParts();
std::vector<Part> WeaponCircleParts();

}  // namespace figures
