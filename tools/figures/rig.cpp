/*
 * Holds the rest skeleton as a flat bone list and builds each character's look as primitive parts
 * hung on those bones by name. Positions and paths are worked out by walking parent indices up to
 * the root. A look is built by filling its palette, letting Body lay down the shared parts in
 * those colours, and appending the character's own details. Katana and ring parts stand apart from
 * the skeleton and carry an empty bone name.
 */
#include "rig.h"

namespace figures {

const std::vector<Bone>& Skeleton() {
  // Parents are positions in this same list, so inserting or moving a row means renumbering the
  // parent column below it. Left is negative x and right is positive x. The last field picks the
  // bones that get ragdoll bodies; Spine, hands and feet go without.
  static const std::vector<Bone> bones = {
      {"Hips", -1, {0.0f, 0.95f, 0.0f}, true},
      {"Spine", 0, {0.0f, 0.12f, 0.0f}, false},
      {"Chest", 1, {0.0f, 0.22f, 0.0f}, true},
      {"Head", 2, {0.0f, 0.30f, 0.0f}, true},
      {"UpperArmL", 2, {-0.27f, 0.17f, 0.0f}, true},
      {"LowerArmL", 4, {0.0f, -0.28f, 0.0f}, true},
      {"HandL", 5, {0.0f, -0.26f, 0.0f}, false},
      {"UpperArmR", 2, {0.27f, 0.17f, 0.0f}, true},
      {"LowerArmR", 7, {0.0f, -0.28f, 0.0f}, true},
      {"HandR", 8, {0.0f, -0.26f, 0.0f}, false},
      {"UpperLegL", 0, {-0.12f, -0.06f, 0.0f}, true},
      {"LowerLegL", 10, {0.0f, -0.42f, 0.0f}, true},
      {"FootL", 11, {0.0f, -0.40f, 0.0f}, false},
      {"UpperLegR", 0, {0.12f, -0.06f, 0.0f}, true},
      {"LowerLegR", 13, {0.0f, -0.42f, 0.0f}, true},
      {"FootR", 14, {0.0f, -0.40f, 0.0f}, false},
  };
  return bones;
}

int BoneIndex(const std::string& name) {
  const auto& bones = Skeleton();
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return static_cast<int>(i);
  }
  // An unknown name gives -1, which ModelPosition takes as the model's origin but BonePath can't
  // use as an index.
  return -1;
}

glm::vec3 ModelPosition(int bone) {
  glm::vec3 at(0.0f);
  // Plain addition is enough because bones have no rest rotation. Head (3) adds 0.30, 0.22, 0.12
  // and 0.95, so it rests 1.59 m up; HandR comes out at x 0.27, y 0.92.
  for (int b = bone; b >= 0; b = Skeleton()[static_cast<size_t>(b)].parent) at += Skeleton()[static_cast<size_t>(b)].offset;
  return at;
}

std::string BonePath(int bone) {
  const Bone& b = Skeleton()[static_cast<size_t>(bone)];
  // Recurses up to the hips, then adds names on the way back, so the index must be a real bone.
  // The result has to match the nesting of the objects that the templates build.
  return (b.parent < 0 ? std::string(kRig) : BonePath(b.parent)) + "/" + b.name;
}

namespace {

Part Box(std::string bone, glm::vec3 size, glm::vec3 offset, glm::vec4 colour, glm::vec3 rotation = glm::vec3(0.0f)) {
  Part p;
  p.shape = "Box";
  p.size = size;
  p.offset = offset;
  p.rotation = rotation;
  p.colour = colour;
  p.bone = std::move(bone);
  return p;
}

// Serves the shapes measured by radius; size stays zero, and spheres pass a height of 0.
Part Round(std::string shape, std::string bone, float radius, float height, glm::vec3 offset, glm::vec4 colour,
           glm::vec3 rotation = glm::vec3(0.0f)) {
  Part p;
  p.shape = std::move(shape);
  p.radius = radius;
  p.height = height;
  p.offset = offset;
  p.rotation = rotation;
  p.colour = colour;
  p.bone = std::move(bone);
  return p;
}

glm::vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

// The body every character shares; the looks add their own details.
std::vector<Part> Body(const Palette& c) {
  // The hair sphere is slightly larger than the head and shifted up and back, so it covers the
  // crown and leaves the face bare. At x 0.06 the face surface lies near z 0.169, and the eye
  // boxes span 0.162 to 0.182, so they show in front of it.
  std::vector<Part> parts = {
      Box("Hips", {0.36f, 0.20f, 0.23f}, {0, 0.0f, 0}, c.bottom),
      Box("Spine", {0.33f, 0.20f, 0.21f}, {0, 0.08f, 0}, c.top),
      Box("Chest", {0.46f, 0.34f, 0.27f}, {0, 0.09f, 0}, c.top),
      Round("Capsule", "Chest", 0.06f, 0.16f, {0, 0.26f, 0}, c.skin),  // neck
      Round("Sphere", "Head", 0.17f, 0.0f, {0, 0.14f, 0.01f}, c.skin),
      Round("Sphere", "Head", 0.176f, 0.0f, {0, 0.175f, -0.03f}, c.hair),  // hair over the crown
      Box("Head", {0.035f, 0.05f, 0.02f}, {-0.06f, 0.14f, 0.172f}, Rgb(0.08f, 0.08f, 0.10f)),  // eyes
      Box("Head", {0.035f, 0.05f, 0.02f}, {0.06f, 0.14f, 0.172f}, Rgb(0.08f, 0.08f, 0.10f)),
  };
  // Both sides use the same offsets, since the mirroring is already in the bones' own positions.
  // The names built here must match the skeleton's.
  for (const char* side : {"L", "R"}) {
    const std::string s = side;
    parts.push_back(Round("Capsule", "UpperArm" + s, 0.07f, 0.32f, {0, -0.13f, 0}, c.sleeve));
    parts.push_back(Round("Capsule", "LowerArm" + s, 0.062f, 0.30f, {0, -0.13f, 0}, c.sleeve));
    parts.push_back(Round("Sphere", "Hand" + s, 0.07f, 0.0f, {0, -0.04f, 0}, c.skin));
    parts.push_back(Round("Capsule", "UpperLeg" + s, 0.09f, 0.46f, {0, -0.21f, 0}, c.bottom));
    parts.push_back(Round("Capsule", "LowerLeg" + s, 0.078f, 0.44f, {0, -0.20f, 0}, c.bottom));
    parts.push_back(Box("Foot" + s, {0.13f, 0.10f, 0.26f}, {0, -0.02f, 0.05f}, c.shoes));
  }
  return parts;
}

}  // namespace

Look PlayerLook() {
  Look look;
  look.name = "Player";
  // A blue ninja with a red headband and sash.
  look.palette = {Rgb(0.98f, 0.80f, 0.66f), Rgb(0.14f, 0.50f, 0.96f), Rgb(0.12f, 0.42f, 0.86f), Rgb(0.10f, 0.16f, 0.32f),
                  Rgb(0.08f, 0.08f, 0.12f), Rgb(0.10f, 0.08f, 0.10f), Rgb(0.95f, 0.18f, 0.22f), Rgb(0.78f, 0.04f, 0.10f)};
  // The palette has to be filled first, because Body copies its colours into the parts.
  look.parts = Body(look.palette);
  const Palette& c = look.palette;
  look.parts.push_back(Round("Cylinder", "Head", 0.165f, 0.06f, {0, 0.225f, 0}, c.accent));     // headband
  look.parts.push_back(Box("Head", {0.05f, 0.16f, 0.03f}, {0.05f, 0.15f, -0.17f}, c.accent, {0, 0, 20}));  // its tails
  look.parts.push_back(Round("Sphere", "Head", 0.07f, 0.0f, {0, 0.30f, -0.10f}, c.hair));       // top knot
  // One centimetre wider and deeper on each side than the torso box, so the sash stands out
  // instead of being buried in it.
  look.parts.push_back(Box("Spine", {0.35f, 0.08f, 0.23f}, {0, 0.0f, 0}, c.accent));             // sash
  look.parts.push_back(Box("Chest", {0.10f, 0.50f, 0.04f}, {0, 0.08f, -0.15f}, c.hair, {0, 0, 35}));  // scabbard strap
  return look;
}

Look EnemyLook() {
  Look look;
  look.name = "Enemy";
  // A red guard in a black helmet with broad shoulders.
  look.palette = {Rgb(0.92f, 0.74f, 0.60f), Rgb(0.93f, 0.26f, 0.22f), Rgb(0.80f, 0.20f, 0.18f), Rgb(0.20f, 0.20f, 0.24f),
                  Rgb(0.10f, 0.10f, 0.10f), Rgb(0.12f, 0.12f, 0.14f), Rgb(0.98f, 0.80f, 0.25f), Rgb(0.55f, 0.02f, 0.05f)};
  look.parts = Body(look.palette);
  const Palette& c = look.palette;
  look.parts.push_back(Box("Head", {0.30f, 0.06f, 0.08f}, {0, 0.16f, 0.15f}, c.accent));  // visor
  look.parts.push_back(Box("UpperArmL", {0.17f, 0.09f, 0.2f}, {-0.01f, 0.0f, 0}, c.hair));  // shoulder pads
  look.parts.push_back(Box("UpperArmR", {0.17f, 0.09f, 0.2f}, {0.01f, 0.0f, 0}, c.hair));
  look.parts.push_back(Box("Spine", {0.35f, 0.07f, 0.23f}, {0, 0.0f, 0}, c.hair));  // belt
  look.parts.push_back(Box("Spine", {0.08f, 0.06f, 0.02f}, {0, 0.0f, 0.12f}, c.accent));  // buckle
  return look;
}

Look HostageLook() {
  Look look;
  look.name = "Hostage";
  // A civilian in a yellow shirt, hands bound with rope.
  look.palette = {Rgb(0.95f, 0.78f, 0.62f), Rgb(0.99f, 0.80f, 0.20f), Rgb(0.99f, 0.80f, 0.20f), Rgb(0.45f, 0.33f, 0.22f),
                  Rgb(0.30f, 0.20f, 0.14f), Rgb(0.42f, 0.26f, 0.12f), Rgb(0.85f, 0.78f, 0.62f), Rgb(0.82f, 0.10f, 0.08f)};
  look.parts = Body(look.palette);
  const Palette& c = look.palette;
  look.parts.push_back(Round("Cylinder", "HandL", 0.08f, 0.06f, {0, 0.02f, 0}, c.accent));  // rope
  look.parts.push_back(Round("Cylinder", "HandR", 0.08f, 0.06f, {0, 0.02f, 0}, c.accent));
  look.parts.push_back(Box("Chest", {0.12f, 0.10f, 0.02f}, {0, 0.18f, 0.135f}, Rgb(1.0f, 1.0f, 1.0f)));  // collar
  return look;
}

std::vector<Part> KatanaParts() {
  const glm::vec4 steel = Rgb(0.88f, 0.91f, 0.96f), guard = Rgb(0.85f, 0.68f, 0.20f), grip = Rgb(0.20f, 0.06f, 0.08f);
  // Along z the grip covers -0.09 to 0.13, the guard sits at 0.14 and the blade runs from 0.15 to
  // 0.91. The tip is a square turned 45 degrees: its diagonal, 0.039 x 1.414 = 0.055, equals the
  // blade's width, so it closes the end in a point near 0.94.
  return {
      Round("Cylinder", "", 0.022f, 0.22f, {0, 0, 0.02f}, grip, {90, 0, 0}),
      Box("", {0.11f, 0.11f, 0.018f}, {0, 0, 0.14f}, guard),
      Box("", {0.014f, 0.055f, 0.76f}, {0, 0, 0.53f}, steel),
      Box("", {0.014f, 0.039f, 0.039f}, {0, 0.008f, 0.91f}, steel, {45, 0, 0}),  // the tip
  };
}

std::vector<Part> WeaponCircleParts() {
  // The 1.4 radius equals that of the player's katana trigger in templates.cpp; change both
  // together or the ring shows a wrong reach.
  return {Round("Cylinder", "", 1.4f, 0.01f, {0, 0.02f, 0}, Rgb(1.0f, 1.0f, 1.0f))};
}

}  // namespace figures
