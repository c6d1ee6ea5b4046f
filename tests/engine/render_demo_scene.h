/*
 * Build fills a world with the camera, the sun, the primitives, two sight fans and the figure, and
 * returns a Scene of pointers to the parts that tests probe or move. Place makes one object with a
 * mesh and a material, SightFan makes the cone mesh, and Figure merges several primitives into one
 * skinned mesh. The figure is bound while its bones are at rest, and Build raises its arm
 * afterwards, so the order of those two steps matters.
 */
#pragma once
// The renderer's demonstration scene: lit primitives on a floor, a skinned figure
// posed on its bones, a translucent sight-cone fan and a blob shadow, seen by a
// portrait camera behind and above the runner. Shared by the pixel tests and the
// screenshot the team looks at.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace render_demo {

// The two cone colours have alpha below 1 because they are drawn with a transparent material; the
// solid colours have alpha 1.
struct Palette {
  static constexpr glm::vec4 kFloor{0.93f, 0.90f, 0.84f, 1.0f};
  static constexpr glm::vec4 kPlayer{0.16f, 0.55f, 0.98f, 1.0f};
  static constexpr glm::vec4 kEnemy{0.95f, 0.30f, 0.25f, 1.0f};
  static constexpr glm::vec4 kHostage{0.99f, 0.80f, 0.20f, 1.0f};
  static constexpr glm::vec4 kCalm{0.30f, 0.95f, 0.45f, 0.35f};
  static constexpr glm::vec4 kAlarm{1.00f, 0.20f, 0.15f, 0.45f};
};

// Plain pointers to things created in the world passed to Build, so they are of use only while
// that world keeps those objects. Figure fills leftArm itself; Build sets the other fields.
struct Scene {
  engine::Camera* camera = nullptr;
  engine::SceneObject* figure = nullptr;
  engine::SceneObject* leftArm = nullptr;
  engine::MeshRenderer* calmCone = nullptr;
  engine::MeshRenderer* alarmCone = nullptr;
};

// Position and angles are local, so they are relative to the parent when one is given. The mesh
// and material are shared pointers, so a caller can pass the same ones to several calls, as Build
// does with the fan and its material.
inline engine::MeshRenderer& Place(engine::World& world, const char* name, std::shared_ptr<engine::Mesh> mesh,
                                   std::shared_ptr<engine::Material> material, glm::vec3 position,
                                   glm::vec3 euler = glm::vec3(0.0f), engine::Transform* parent = nullptr) {
  auto& object = world.CreateObject(name, parent);
  object.GetTransform().SetLocalPosition(position);
  object.GetTransform().SetLocalEulerAngles(euler);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::move(mesh));
  renderer.SetMaterial(std::move(material));
  return renderer;
}

// A figure of primitives on bones: one skinned mesh, each part following one bone.
inline engine::SceneObject& Figure(engine::World& world, glm::vec3 position, glm::vec4 colour, Scene& scene) {
  auto& root = world.CreateObject("Figure");
  root.GetTransform().SetPosition(position);
  struct Part {
    const char* bone;
    int parent;  // index into parts, -1 for the root
    glm::vec3 offset;
    std::shared_ptr<engine::Mesh> mesh;
  };
  // A parent must stand before its children, because the loop looks its bone up by index while the
  // list is still growing. Offsets are from the parent bone: the head ends up at 0.9 + 0.45 + 0.55
  // = 1.9 above the root.
  const Part parts[] = {
      {"Hips", -1, {0, 0.9f, 0}, engine::CreateBoxMesh({0.5f, 0.3f, 0.3f})},
      {"Chest", 0, {0, 0.45f, 0}, engine::CreateBoxMesh({0.6f, 0.6f, 0.35f})},
      {"Head", 1, {0, 0.55f, 0}, engine::CreateSphereMesh(0.22f, 10, 7)},
      {"LeftArm", 1, {-0.42f, 0.15f, 0}, engine::CreateCapsuleMesh(0.1f, 0.7f, 8)},
      {"RightArm", 1, {0.42f, 0.15f, 0}, engine::CreateCapsuleMesh(0.1f, 0.7f, 8)},
      {"LeftLeg", 0, {-0.15f, -0.15f, 0}, engine::CreateCapsuleMesh(0.12f, 0.8f, 8)},
      {"RightLeg", 0, {0.15f, -0.15f, 0}, engine::CreateCapsuleMesh(0.12f, 0.8f, 8)},
  };
  std::vector<engine::SceneObject*> bones;
  std::vector<engine::Ref<engine::SceneObject>> refs;
  engine::Mesh::Data body;
  for (size_t i = 0; i < std::size(parts); ++i) {
    const Part& p = parts[i];
    engine::Transform* parent = p.parent < 0 ? &root.GetTransform() : &bones[static_cast<size_t>(p.parent)]->GetTransform();
    auto& bone = world.CreateObject(p.bone, parent);
    bone.GetTransform().SetLocalPosition(p.offset);
    bones.push_back(&bone);
    refs.emplace_back(&bone);
    // Limbs hang from their joint; the rest sit on theirs.
    const bool limb = std::string_view(p.bone).ends_with("Arm") || std::string_view(p.bone).ends_with("Leg");
    // Moving a limb's vertices below its joint makes them swing around the joint when the bone
    // turns, not spin about their own middle.
    const glm::vec3 shift = limb ? glm::vec3(0, -0.3f, 0) : glm::vec3(0.0f);
    // The vertices are stored relative to the root. A plain subtraction is enough because nothing
    // is rotated yet. The left arm's joint is 0.9 + 0.45 + 0.15 = 1.5 up, so its vertices are
    // centred on 1.2 after the shift.
    const glm::vec3 at = bone.GetTransform().Position() - root.GetTransform().Position() + shift;
    const engine::Mesh::Data& d = p.mesh->GetData();
    // The part's own indices start at zero, so they are raised by the number of vertices already
    // merged.
    const uint32_t base = static_cast<uint32_t>(body.positions.size());
    for (size_t v = 0; v < d.positions.size(); ++v) {
      body.positions.push_back(d.positions[v] + at);
      body.normals.push_back(d.normals[v]);
      // Each vertex follows one bone at full weight. The number i is also the bone's place in
      // refs, so both must be filled in the same order.
      body.boneIndices.push_back(glm::u8vec4(static_cast<uint8_t>(i), 0, 0, 0));
      body.boneWeights.push_back(glm::vec4(1, 0, 0, 0));
    }
    for (uint32_t index : d.indices) body.indices.push_back(base + index);
  }
  auto mesh = std::make_shared<engine::Mesh>("Figure", std::move(body));
  auto& skin = root.AddComponent<engine::SkinnedMeshRenderer>();
  skin.SetMesh(mesh);
  skin.SetMaterial(engine::Material::Lit(colour, "Figure"));
  skin.SetBones(refs);
  // Binding takes the bones as they stand now, so it has to follow SetBones and come before
  // anything poses them.
  skin.BindCurrentPose();
  root.AddComponent<engine::BlobShadow>().SetRadius(0.55f);
  // Index 3 is LeftArm in the parts table; reordering the table means changing this too.
  scene.leftArm = bones[3];
  return root;
}

// A flat fan of triangles on the ground, its tip at the origin, opening along +Z.
inline std::shared_ptr<engine::Mesh> SightFan(float radius, float degrees, int segments) {
  engine::Mesh::Data d;
  d.positions.push_back({0, 0, 0});
  // The loop includes the last segment, so 12 segments give 13 rim points and 14 vertices with the
  // tip. For 60 degrees the angle runs from -30 to 30 in steps of 5.
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::radians(-degrees * 0.5f + degrees * float(i) / float(segments));
    d.positions.push_back({radius * std::sin(a), 0, radius * std::cos(a)});
  }
  // The first triangle is 0, 2, 1: from the tip to the later rim point and back to the earlier
  // one, which is counter-clockwise seen from above. Swapping the last two would turn the fan's
  // front face over.
  for (int i = 0; i < segments; ++i) d.indices.insert(d.indices.end(), {0u, uint32_t(i + 2), uint32_t(i + 1)});
  d.normals.assign(d.positions.size(), glm::vec3(0, 1, 0));
  return std::make_shared<engine::Mesh>("SightFan", std::move(d));
}

inline Scene Build(engine::World& world) {
  Scene scene;
  auto& cameraObject = world.CreateObject("Main Camera");
  cameraObject.GetTransform().SetPosition({0, 7, -7.5f});
  cameraObject.GetTransform().SetEulerAngles({38, 0, 0});
  scene.camera = &cameraObject.AddComponent<engine::Camera>();
  scene.camera->SetFieldOfView(60.0f);
  scene.camera->SetClipPlanes(0.3f, 200.0f);
  scene.camera->SetMain(true);

  auto& sun = world.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<engine::Light>();

  Place(world, "Floor", engine::CreatePlaneMesh({14, 80}), engine::Material::Lit(Palette::kFloor, "Floor"), {0, 0, 30});
  // From here to the spike, each y is half the primitive's own height: 0.6 for this 1.2 crate, 0.9
  // for the 1.8 capsule.
  Place(world, "Crate", engine::CreateBoxMesh({1.2f, 1.2f, 1.2f}), engine::Material::Lit({0.55f, 0.85f, 0.60f, 1}, "Crate"),
        {-2.6f, 0.6f, 3.0f}, {0, 20, 0});
  Place(world, "Pillar", engine::CreateCylinderMesh(0.45f, 2.4f, 10), engine::Material::Lit({0.75f, 0.65f, 0.95f, 1}, "Pillar"),
        {2.8f, 1.2f, 4.0f});
  Place(world, "Ball", engine::CreateSphereMesh(0.5f, 14, 9), engine::Material::Lit(Palette::kHostage, "Hostage"), {-1.6f, 0.5f, 7.5f});
  Place(world, "Enemy", engine::CreateCapsuleMesh(0.45f, 1.8f, 10), engine::Material::Lit(Palette::kEnemy, "Enemy"), {1.4f, 0.9f, 9.0f});
  Place(world, "Spike", engine::CreateConeMesh(0.4f, 1.0f, 8), engine::Material::Lit({0.35f, 0.38f, 0.45f, 1}, "Spike"), {0.0f, 0.5f, 12.0f});

  auto fan = SightFan(4.0f, 60.0f, 12);
  auto cone = engine::Material::Transparent(Palette::kCalm, engine::BlendMode::Alpha, engine::Material::kUnlit, "SightCone");
  // The cones sit 0.05 and 0.06 above the floor at y = 0, as surfaces in the same plane would
  // flicker against each other in the depth test.
  scene.calmCone = &Place(world, "Calm cone", fan, cone, {1.4f, 0.05f, 9.0f}, {0, 200, 0});
  scene.alarmCone = &Place(world, "Alarm cone", fan, cone, {-3.0f, 0.06f, 14.0f}, {0, 160, 0});
  // Both cones share one material, so the alarm colour is set on this renderer. Changing the
  // material would recolour the calm cone as well.
  scene.alarmCone->SetColourOverride(Palette::kAlarm);

  scene.figure = &Figure(world, {0, 0, 1.5f}, Palette::kPlayer, scene);
  // Posed on its bones: the sword arm raised.
  scene.leftArm->GetTransform().SetLocalEulerAngles({0, 0, -150});
  return scene;
}

}  // namespace render_demo
