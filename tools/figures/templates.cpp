/*
 * Builds the JSON object trees for the player, the sword and gun enemies, the hostage and the
 * thrower. Each template starts its own id table, builds the figure from the bones up, and gathers
 * components and child objects under one root. Parts point at each other through id keys such as
 * "body:Chest", so a reference may be written before its target, and the key must be spelled the
 * same at both ends. Appending a named JSON value copies it, so a child has to be finished before
 * it goes into its parent.
 */
#include "templates.h"

#include "clips.h"

#include <map>
#include <utility>

namespace figures {
namespace {

using Json = nlohmann::ordered_json;

// Layers of the game's content (their indices are part of the data).
constexpr int kEnemyRagdoll = 8;
constexpr int kPlayerRagdoll = 9;
constexpr int kPlayerCharacter = 10;
constexpr int kEnemyCharacter = 11;

// Used for both axes, so equal drags turn the aim equally far: 100 pixels give 15 degrees.
constexpr float kAimDegreesPerPixel = 0.15f;  // the flying blade's aim

// The local ids of one template, handed out by name.
class Ids {
 public:
  // The first request for a key takes the next number and later requests return the same one,
  // whether they come from the object itself or from a reference to it. A misspelled key raises no
  // error; it just gets a fresh id that no object carries. Numbers follow the order of first
  // requests, and C++ leaves the evaluation order of function arguments open, so rely on keys and
  // not on particular numbers.
  int operator()(const std::string& key) {
    auto [it, added] = ids_.emplace(key, next_);
    if (added) ++next_;
    return it->second;
  }

 private:
  std::map<std::string, int> ids_;
  // Starts at 1 because Component and Object read 0 as "no id".
  int next_ = 1;
};

Json Ref(int id) { return {{"ref", id}}; }
Json Asset(const std::string& path) { return {{"asset", path}}; }
Json Vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }
Json Colour(glm::vec4 c) { return Json::array({c.r, c.g, c.b, c.a}); }

// Pass 0 when nothing refers to the component, and the id is left out. Empty fields are left out
// as well. The ordered JSON type keeps keys in insertion order, so moving these lines changes the
// text of the generated files.
Json Component(const char* type, int id, Json fields = Json::object()) {
  Json c = {{"type", type}};
  if (id > 0) c["id"] = id;
  if (!fields.empty()) c["fields"] = std::move(fields);
  return c;
}

// Layer, transform, components and children are written for each object, so callers can append to
// the two lists right away. A zero rotation is omitted, and scale and the active flag are added by
// the callers that need them.
Json Object(const std::string& name, int id, int layer, glm::vec3 position, glm::vec3 rotation = glm::vec3(0.0f)) {
  Json o = {{"name", name}};
  if (id > 0) o["id"] = id;
  o["layer"] = layer;
  Json transform = {{"position", Vec(position)}};
  if (rotation != glm::vec3(0.0f)) transform["rotation"] = Vec(rotation);
  o["transform"] = transform;
  o["components"] = Json::array();
  o["children"] = Json::array();
  return o;
}

// What differs between the characters' bodies.
struct Kind {
  int characterLayer;
  // Goes on the bone objects, while characterLayer goes on the rig, model and centre above them.
  int ragdollLayer;
  float bodyMass;  // kilograms, over all bones
  // When false, the bones are bare transforms that carry the skin and any held objects.
  bool bodies = true;  // ragdoll bodies on the body bones
};

// The collider's type name decides how size is read, so the two must be chosen together.
struct BodyShape {
  const char* collider;
  glm::vec3 size;  // box size; x = radius, y = height for capsules and spheres
  glm::vec3 centre;
  // Fraction of Kind::bodyMass. The chest's 0.24 gives 16.8 kg in a 70 kg body and 15.6 kg in a 65
  // kg one.
  float massShare;
};

BodyShape ShapeOf(const std::string& bone) {
  if (bone == "Hips") return {"BoxCollider", {0.36f, 0.24f, 0.25f}, {0, 0, 0}, 0.18f};
  if (bone == "Chest") return {"BoxCollider", {0.46f, 0.52f, 0.28f}, {0, 0.04f, 0}, 0.24f};
  if (bone == "Head") return {"SphereCollider", {0.18f, 0, 0}, {0, 0.14f, 0}, 0.08f};
  if (bone.starts_with("UpperArm")) return {"CapsuleCollider", {0.075f, 0.34f, 0}, {0, -0.13f, 0}, 0.035f};
  if (bone.starts_with("LowerArm")) return {"CapsuleCollider", {0.07f, 0.38f, 0}, {0, -0.17f, 0}, 0.025f};
  if (bone.starts_with("UpperLeg")) return {"CapsuleCollider", {0.095f, 0.48f, 0}, {0, -0.21f, 0}, 0.11f};
  // Anything unmatched lands here. With the present skeleton that is just the lower legs; a new
  // bone with a body needs a case above or it gets a shin's capsule.
  return {"CapsuleCollider", {0.085f, 0.5f, 0}, {0, -0.23f, 0}, 0.07f};  // lower legs, feet included
}

Json ColliderFields(const BodyShape& shape, bool trigger = false) {
  Json f = {{"isTrigger", trigger}, {"center", Vec(shape.centre)}};
  // Wrapping the name in a string compares the text; comparing the raw pointers would test
  // addresses.
  if (std::string(shape.collider) == "BoxCollider") f["size"] = Vec(shape.size);
  else if (std::string(shape.collider) == "SphereCollider") f["radius"] = shape.size.x;
  else {
    f["radius"] = shape.size.x;
    f["height"] = shape.size.y;
  }
  return f;
}

// The nearest bone above `bone` that has a body, or -1.
int BodyParent(int bone) {
  // Starts at the parent, so a bone is never its own answer. Chest goes past Spine, which has no
  // body, and finds Hips (0); Hips has no parent and yields -1.
  for (int b = Skeleton()[static_cast<size_t>(bone)].parent; b >= 0; b = Skeleton()[static_cast<size_t>(b)].parent) {
    if (Skeleton()[static_cast<size_t>(b)].hasBody) return b;
  }
  return -1;
}

// One bone and its subtree. Body bones are ragdoll parts: a kinematic body
// while animated, a collider that reports to the character, a joint to the
// body above and a sliceable that cuts the whole figure.
Json BoneObject(int bone, const Kind& kind, Ids& ids, const std::map<std::string, std::vector<Json>>& extras) {
  const Bone& b = Skeleton()[static_cast<size_t>(bone)];
  // The offset is written unchanged because the bone object is nested in its parent's object,
  // which makes it a local position.
  Json o = Object(b.name, ids("bone:" + b.name), kind.ragdollLayer, b.offset);
  // Both conditions matter: figures built with bodies off have no slicer or collision controller,
  // and skipping this block keeps references to those out of their bones.
  if (b.hasBody && kind.bodies) {
    const BodyShape shape = ShapeOf(b.name);
    o["components"].push_back(Component("Rigidbody", ids("body:" + b.name),
                                        {{"mass", kind.bodyMass * shape.massShare}, {"isKinematic", true},
                                         {"drag", 0.1f}, {"angularDrag", 0.5f}}));
    o["components"].push_back(Component(shape.collider, ids("collider:" + b.name), ColliderFields(shape)));
    // Hips has no body above it, so it gets no joint and is the free root of the ragdoll chain.
    if (const int parent = BodyParent(bone); parent >= 0) {
      // True for elbows as well as knees, since both bones' names start with "Lower". They get one
      // wide swing (70) and little else, while the other joints are looser all round (45, 35 and
      // 25).
      const bool knee = b.name.starts_with("Lower");
      Json joint = {{"connectedBody", Ref(ids("body:" + Skeleton()[static_cast<size_t>(parent)].name))},
                    {"anchor", Json::array({0, 0, 0})},
                    {"axis", Json::array({1, 0, 0})},
                    {"swing1Limit", knee ? 70.0f : 45.0f},
                    {"swing2Limit", knee ? 10.0f : 35.0f},
                    {"twistLimit", knee ? 5.0f : 25.0f}};
      o["components"].push_back(Component("CharacterJoint", 0, joint));
    }
    // Bones point at the same collision controller as the root's own entity, but start with
    // sending off, whereas the root starts with it on.
    o["components"].push_back(Component("CollisionEntity", 0,
                                        {{"_characterCollision", Ref(ids("collisionController"))},
                                         {"_canSendCollisions", false}}));
    // All the body bones name the one slicer, the one skin and the whole Model object, so a cut
    // through any limb concerns the entire figure and not just that bone.
    o["components"].push_back(Component("Sliceable", 0,
                                        {{"slicer", Ref(ids("slicer"))},
                                         {"skinnedRenderer", Ref(ids("skin"))},
                                         {"replacedObject", Ref(ids("object:Model"))}}));
  }
  // Held objects are copied in under the bone with this name, ahead of its child bones. They must
  // be complete before the figure is built, and an entry whose name matches no bone is simply left
  // out.
  if (auto it = extras.find(b.name); it != extras.end()) {
    for (const Json& child : it->second) o["children"].push_back(child);
  }
  // Scans the whole list for children of this bone. The recursion ends because each parent comes
  // before its children in the list, so no bone can lead back to itself.
  for (size_t c = 0; c < Skeleton().size(); ++c) {
    if (Skeleton()[c].parent == bone) o["children"].push_back(BoneObject(static_cast<int>(c), kind, ids, extras));
  }
  return o;
}

// CenterPoint (the facing the movement turns) > Model (the animator, kept on
// the centre by the animation controller) > Rig (down at the feet, holding the
// skin and the bones).
struct Figure {
  Json centerPoint;
  // A separate copy of the model already nested in centerPoint; changes made here don't show up
  // there.
  Json model;
};

Figure MakeFigure(const Paths& paths, const Kind& kind, Ids& ids, Json modelComponents,
                  const std::map<std::string, std::vector<Json>>& extras) {
  // The -1 cancels CenterPoint's +1, so bone heights count from the feet: the hips end up at 1.0 -
  // 1.0 + 0.95 = 0.95 above the root.
  Json rig = Object(kRig, ids("object:Rig"), kind.characterLayer, {0, -1.0f, 0});
  Json bones = Json::array();
  // Lists the bones in Skeleton() order, the same order that the parent indices use. This hands
  // out their ids before the bone objects exist; BoneObject asks with the same "bone:" keys and so
  // gets the same numbers.
  for (size_t b = 0; b < Skeleton().size(); ++b) bones.push_back(Ref(ids("bone:" + Skeleton()[b].name)));
  rig["components"].push_back(Component("SkinnedMeshRenderer", ids("skin"),
                                         {{"mesh", Asset(paths.mesh)}, {"material", Asset(paths.material)},
                                          {"bones", bones}}));
  // Bone 0 is the one bone without a parent, so starting there reaches the entire skeleton.
  rig["children"].push_back(BoneObject(0, kind, ids, extras));

  Json model = Object("Model", ids("object:Model"), kind.characterLayer, {0, 0, 0});
  model["components"].push_back(Component("Animator", ids("animator"), {{"_controller", Asset(paths.controller)}}));
  model["components"].push_back(Component("Ragdoll", ids("ragdoll")));
  // The list was taken by value, so moving its elements out leaves the caller's copy alone.
  for (Json& c : modelComponents) model["components"].push_back(std::move(c));
  // Copies the rig, which is why the skin and the bones are added to it beforehand.
  model["children"].push_back(rig);

  // Sits one metre up, so things placed under it measure from the middle of the body and not from
  // the feet.
  Json center = Object("CenterPoint", ids("object:CenterPoint"), kind.characterLayer, {0, 1.0f, 0});
  center["children"].push_back(model);
  return {center, model};
}

Json Particles(Json fields) { return Component("ParticleSystem", 0, std::move(fields)); }

// A switched-off particle system and the spawner that copies it; a lifetime of
// 0 leaves the copy to whoever spawned it.
Json EffectObject(const std::string& name, Ids& ids, int layer, glm::vec3 position, glm::vec3 rotation, Json particles,
                  bool followSource, float lifeTime) {
  // The name also forms the keys "object:", "particles:" and "spawner:", so it must be unique
  // within a template and match what other components ask for. Callers pass particle fields with
  // playOnAwake false, which keeps the source itself quiet.
  Json o = Object(name, ids("object:" + name), layer, position, rotation);
  // Particles() builds the component without an id; it is added here because the spawner has to
  // point at it.
  particles["id"] = ids("particles:" + name);
  o["components"].push_back(particles);
  // Auto-destroy follows from the lifetime: the splat's 2.0 turns it on, and the spin effect's 0
  // turns it off.
  o["components"].push_back(Component("EffectSpawner", ids("spawner:" + name),
                                      {{"info", {{"SourceEffect", Ref(ids("particles:" + name))},
                                                 {"UseSourceTransform", followSource},
                                                 {"ShouldAutoDestroy", lifeTime > 0.0f},
                                                 {"LifeTime", lifeTime}}}}));
  return o;
}

Json BurstFields(glm::vec4 colour, int count, float speed, float size, float gravity, float angle) {
  // Darkens the colour to three quarters and leaves alpha alone, so particles vary in shade but
  // not in opacity.
  glm::vec4 dark = colour * glm::vec4(0.75f, 0.75f, 0.75f, 1.0f);
  // Everything comes out in a single burst at time 0, as the steady rate is zero. The minimum
  // speed and size are half the maximum: speed 4 gives 2 to 4. The cap leaves eight spare places
  // above the burst, so 40 particles get a limit of 48. Particles keep full alpha for 60 percent
  // of their life and then fade out.
  return {{"duration", 0.4f},
          {"looping", false},
          {"playOnAwake", false},
          {"startLifetime", {{"min", 0.5f}, {"max", 0.9f}}},
          {"startSpeed", {{"min", speed * 0.5f}, {"max", speed}}},
          {"startSize", {{"min", size * 0.5f}, {"max", size}}},
          {"startColor", {{"min", Colour(dark)}, {"max", Colour(colour)}}},
          {"startRotation", {{"min", 0}, {"max", 360}}},
          {"maxParticles", count + 8},
          {"rateOverTime", 0},
          {"bursts", Json::array({{{"time", 0}, {"count", count}}})},
          {"shape", {{"type", "Cone"}, {"angle", angle}, {"radius", 0.2f}}},
          {"gravityModifier", gravity},
          {"colorOverLifetime", {{"alphaKeys", Json::array({{{"alpha", 1}, {"time", 0}}, {{"alpha", 1}, {"time", 0.6}},
                                                          {{"alpha", 0}, {"time", 1}}})}}},
          {"simulationSpace", "World"},
          {"blendMode", "Alpha"}};
}

Json Splat(const Look& look, Ids& ids, int layer) {
  // The name is fixed because CharacterFields refers to "spawner:SplatEffect"; a template that
  // uses those fields must add this object too.
  return EffectObject("SplatEffect", ids, layer, {0, 0.05f, 0}, {-90, 0, 0},
                      Particles(BurstFields(look.palette.blood, 40, 4.0f, 0.16f, 1.0f, 70.0f)), false, 2.0f);
}

// The name sets the id keys, so the player can own two dust effects that differ just in name and
// particle count. The slightly negative gravity lets the dust drift upwards.
Json Dust(const std::string& name, Ids& ids, int layer, int count) {
  return EffectObject(name, ids, layer, {0, 0.05f, 0}, {-90, 0, 0},
                      Particles(BurstFields({0.85f, 0.8f, 0.72f, 0.7f}, count, 2.2f, 0.45f, -0.05f, 80.0f)), false, 1.5f);
}

Json MeshObject(const std::string& name, Ids& ids, int layer, glm::vec3 position, glm::vec3 rotation,
                const std::string& mesh, const std::string& material, bool active = true) {
  // Registers itself as "object:" plus the name, which is how the player's object groups and the
  // enemy's markers are found.
  Json o = Object(name, ids("object:" + name), layer, position, rotation);
  if (!active) o["active"] = false;
  o["components"].push_back(Component("MeshRenderer", 0, {{"mesh", Asset(mesh)}, {"material", Asset(material)}}));
  return o;
}

// A blade in the hand: the katana's mesh and, for a cutting one, the slicer
// kit's knife on a trigger along the blade.
Json Katana(const std::string& name, Ids& ids, int layer, const Paths& paths, bool cuts, bool active,
            glm::vec3 rotation = {80, 0, 0}) {
  // Shifted slightly down from the hand bone. The blade runs along the object's +Z, so the
  // rotation alone decides how the sword is held.
  Json o = MeshObject(name, ids, layer, {0, -0.05f, 0.0f}, rotation, kKatanaMesh, paths.material, active);
  if (cuts) {
    // The trigger spans z 0.05 to 1.05 and so takes in the blade, which runs from 0.15 to about
    // 0.94; it is also far wider than the blade's 0.055. The key includes the name because the
    // player carries two cutting katanas, each with its own collider.
    o["components"].push_back(Component("BoxCollider", ids("knifeCollider:" + name),
                                        {{"isTrigger", true}, {"center", Json::array({0, 0, 0.55f})},
                                         {"size", Json::array({0.25f, 0.25f, 1.0f})}}));
    o["components"].push_back(Component("Knife", 0, {{"collider", Ref(ids("knifeCollider:" + name))},
                                                     {"edgeAxis", Json::array({0, 0, 1})}}));
  }
  return o;
}

Json KillSounds(const char* cutSound) {
  // Kill types: Ragdoll 1, Splat 2, Cutting 3, HealthEnd 4.
  return Json::array({{{"KillTypes", Json::array({3})}, {"Sounds", Json::array({cutSound})}},
                      {{"KillTypes", Json::array({1, 2, 4})}, {"Sounds", Json::array({"EnemyDeath"})}}});
}

// The root: the main collider and body the movement drives, health, the
// slicer, and the relay of the body's contacts.
Json Root(const std::string& name, Ids& ids, const Look& look, int layer, float health, const char* cutSound) {
  // The root has no id, because other parts refer to its components and not to the object. Several
  // references below name things this function doesn't create: the caller has to add "character",
  // an InfoRoot with its health bar, and a figure built with bodies, or those ids lead nowhere.
  Json root = Object(name, 0, layer, {0, 0, 0});
  root["components"].push_back(Component("Rigidbody", ids("rootBody"),
                                         {{"mass", 70.0f}, {"isKinematic", true}, {"constraints", 56},  // rotation frozen
                                          {"drag", 0.0f}, {"angularDrag", 0.05f}}));
  // Centre 0.9 and height 1.8 put the bottom of the capsule at the root's origin, level with the
  // feet.
  root["components"].push_back(Component("CapsuleCollider", ids("mainCollider"),
                                         {{"center", Json::array({0, 0.9f, 0})}, {"radius", 0.3f}, {"height", 1.8f}}));
  root["components"].push_back(Component("CollisionEntity", ids("mainEntity"),
                                         {{"_characterCollision", Ref(ids("collisionController"))},
                                          {"_canSendCollisions", true}}));
  root["components"].push_back(Component("Slicer", ids("slicer"),
                                         {{"allowedCuts", 1}, {"minimumDelay", 0.1f},
                                          {"bloodColour", Colour(look.palette.blood)}}));
  root["components"].push_back(Component("HealthComponent", ids("health"),
                                         {{"_startHealth", health},
                                          {"_character", Ref(ids("character"))},
                                          {"_characterSlicerSampleFast", Ref(ids("slicer"))},
                                          {"_damagedRigidbody", Ref(ids("body:Chest"))},
                                          {"_killSoundInfos", KillSounds(cutSound)}}));
  root["components"].push_back(Component("CharacterCollisionController", ids("collisionController"),
                                         {{"_character", Ref(ids("character"))}}));
  root["components"].push_back(Component("CharacterInfoController", ids("info"),
                                         {{"_character", Ref(ids("character"))},
                                          {"_characterHealthBar", Ref(ids("healthBar"))},
                                          {"_infoRoot", Ref(ids("object:InfoRoot"))}}));
  root["components"].push_back(Component("BlobShadow", 0, {{"radius", 0.45f}, {"opacity", 0.35f}}));
  return root;
}

// Holds the references that the player, enemies and hostage share; the types passed in are 1, 2
// and 3 in that order. The caller must add components under the keys "animationController",
// "movement" and "info", and "weaponController" too when hasWeapon is true.
Json CharacterFields(int type, Ids& ids, bool hasWeapon) {
  Json f = {{"_characterType", type},
            {"_characterAnimationController", Ref(ids("animationController"))},
            {"_movementController", Ref(ids("movement"))},
            {"_centerPoint", Ref(ids("object:CenterPoint"))},
            {"_healthComponent", Ref(ids("health"))}};
  // Left out entirely for an unarmed character, so there is no reference to a component that was
  // never added.
  if (hasWeapon) f["_weaponController"] = Ref(ids("weaponController"));
  f["_characterInfoController"] = Ref(ids("info"));
  f["_characterCollisionController"] = Ref(ids("collisionController"));
  f["_characterAttackType"] = 0;
  f["_splatEffect"] = Ref(ids("spawner:SplatEffect"));
  return f;
}


// The common part for all three movement controllers. The player and enemy add their own fields to
// it, and the hostage uses it with a speed of 0.
Json MovementFields(Ids& ids, float speed) {
  return {{"_character", Ref(ids("character"))},
          {"_rigidbody", Ref(ids("rootBody"))},
          {"_mainCollider", Ref(ids("mainCollider"))},
          {"_controlPoint", Ref(ids("object:CenterPoint"))},
          {"_speed", speed}};
}

// The first string is the id key and the second the component's type. The new component goes last,
// and callers count on that when they reach for back() straight afterwards to add fields.
void AddTo(Json& root, const std::string& component, const char* type, Ids& ids, Json fields) {
  root["components"].push_back(Component(type, ids(component), std::move(fields)));
}

// With equal anchors the size delta is the element's size; with anchors stretched from 0 to 1 it
// is added to the parent's size, so a negative value insets the element.
Json Rect(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta) {
  return Component("RectTransform", 0,
                   {{"_anchorMin", Json::array({anchorMin.x, anchorMin.y})},
                    {"_anchorMax", Json::array({anchorMax.x, anchorMax.y})},
                    {"_pivot", Json::array({0.5f, 0.5f})},
                    {"_anchoredPosition", Json::array({0, 0})},
                    {"_sizeDelta", Json::array({sizeDelta.x, sizeDelta.y})}});
}

// A fill stretched over the bar's frame, inside its rim.
Json BarFill(const std::string& name, Ids& ids, int layer, glm::vec4 colour) {
  constexpr float kRim = 3.0f;  // canvas pixels
  Json o = Object(name, 0, layer, {0, 0, 0});
  // Takes the rim off both ends of each axis: in the 128 x 22 bar the fill becomes 122 x 16.
  o["components"].push_back(Rect({0, 0}, {1, 1}, {-2 * kRim, -2 * kRim}));
  // The name gives the key "image:" plus the name, so it has to be one the health bar asks for,
  // "Current" or "Falling".
  o["components"].push_back(Component("UiImage", ids("image:" + name),
                                      {{"_color", Colour(colour)}, {"_raycastTarget", false}, {"_type", "Filled"},
                                       {"_fillMethod", "Horizontal"}, {"_fillOrigin", "Left"}}));
  return o;
}

// The bar over the head: a plane in the scene that turns to the camera and is
// hidden by whatever stands in front of it. Switched off until health changes.
Json HealthBar(Ids& ids, int layer, glm::vec4 colour) {
  constexpr float kMetresPerPixel = 0.005f;  // 128 x 22 pixels: 0.64 m x 0.11 m
  Json bar = Object("HealthBar", ids("object:HealthBar"), layer, {0, 0, 0});
  bar["active"] = false;
  // Object() writes no scale, so it is added here; it turns the pixel sizes below into metres.
  bar["transform"]["scale"] = Vec(glm::vec3(kMetresPerPixel));
  bar["components"].push_back(Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {128, 22}));
  bar["components"].push_back(Component("Canvas", 0, {{"_renderMode", "WorldSpace"}, {"_faceCamera", true}}));
  bar["components"].push_back(Component("UiImage", 0,
                                        {{"_sprite", "builtin:rounded"}, {"_type", "Sliced"}, {"_borderScale", 0.15f},
                                         {"_color", Json::array({0.08f, 0.08f, 0.1f, 0.85f})},
                                         {"_raycastTarget", false}}));
  bar["components"].push_back(Component("CharacterHealthBar", ids("healthBar"),
                                        {{"_currentHealthBar", Ref(ids("image:Current"))},
                                         {"_fallingHealthBar", Ref(ids("image:Falling"))},
                                         {"_changeFillTime", 0.45f},
                                         {"_changeFillDelay", 0.35f}}));
  // Falling goes in before Current, so with siblings drawn in order the real value covers the
  // trailing one and only the part just lost shows behind it.
  bar["children"].push_back(BarFill("Falling", ids, layer, {1.0f, 0.96f, 0.86f, 1.0f}));
  bar["children"].push_back(BarFill("Current", ids, layer, colour));
  return bar;
}

// The on-body display above the head; the health bar in the figure's colour.
Json InfoRoot(Ids& ids, int layer, const Look& look, float height = 2.15f) {
  Json info = Object("InfoRoot", ids("object:InfoRoot"), layer, {0, height, 0});
  // The bar takes the shirt colour, so it changes with the palette's top.
  info["children"].push_back(HealthBar(ids, layer, look.palette.top));
  return info;
}

// The flying blade's aim: drags of the aiming screen turn the yaw root and
// tilt the pitch root; the look target's forward is where the blade is thrown.
Json AimRig(Ids& ids, int layer) {
  // Nested as AimYaw, AimPitch, LookTarget, with the target one metre ahead. Turning either parent
  // swings the target around, and keeping the two angles on separate objects stops one from
  // disturbing the other.
  Json yaw = Object("AimYaw", ids("object:AimYaw"), layer, {0, 0, 0});
  yaw["components"].push_back(Component("InputReaderBase", ids("targetingReader"),
                                        {{"_downEventKey", "Game/GameCharacterTargetingPointerDown"},
                                         {"_upEventKey", "Game/GameCharacterTargetingPointerUp"}}));
  Json pitch = Object("AimPitch", ids("object:AimPitch"), layer, {0, 0, 0});
  pitch["children"].push_back(Object("LookTarget", ids("object:LookTarget"), layer, {0, 0, 1.0f}));
  // Appending copies, so the look target must already be under the pitch root at this point.
  yaw["children"].push_back(pitch);
  return yaw;
}

}  // namespace

Json PlayerTemplate(const Look& look, const Paths& paths) {
  // Ids are local to a template, so each one starts again from 1 and never shares a table with
  // another.
  Ids ids;
  const Kind kind{kPlayerCharacter, kPlayerRagdoll, 70.0f};
  const int layer = kind.characterLayer;
  std::map<std::string, std::vector<Json>> extras;
  // The right hand holds two cutting swords: one shown from the start, and an attack model that
  // starts inactive. The left one gets no knife. Their names are looked up again in the object
  // groups below.
  extras["HandR"].push_back(Katana("KatanaRight", ids, layer, paths, true, true));
  extras["HandR"].push_back(Katana("KatanaAttack", ids, layer, paths, true, false));
  extras["HandL"].push_back(Katana("KatanaLeft", ids, layer, paths, false, true, {-80, 0, 0}));  // reverse grip

  Json modelComponents = Json::array();
  modelComponents.push_back(Component("CharacterAnimationEventsHandler", ids("eventsHandler")));
  // Pairs each key with the event it raises. The keys have to match the names used in the
  // animation clips, and a renamed key must be changed on both sides.
  modelComponents.push_back(Component("AnimationKeysEventHandler", 0,
                                      {{"_infos", Json::array({{{"Key", "Landing"}, {"EventKey", "PlayerAnimation/Landing"}},
                                                               {{"Key", "LandingEnd"},
                                                                {"EventKey", "PlayerAnimation/LandingEnd"}},
                                                               {{"Key", "Throw"}, {"EventKey", "Player/Throw"}},
                                                               {{"Key", "AirPushStarted"},
                                                                {"EventKey", "Player/AirPushStarted"}},
                                                               {{"Key", "AirAttackEnded"},
                                                                {"EventKey", "Player/AirAttackEnded"}}})}}));
  // The swords are copied into the hands here, so extras must be filled by now.
  Figure figure = MakeFigure(paths, kind, ids, modelComponents, extras);
  // At -0.9 below CenterPoint the effect sits 0.1 above the ground. At 18 particles a second
  // living at most 1.4 seconds, about 25 exist at once, well under the limit of 40.
  Json idle = Object("IdleEffect", ids("object:IdleEffect"), layer, {0, -0.9f, 0}, {-90, 0, 0});
  idle["components"].push_back(Particles({{"duration", 1.0f},
                                          {"looping", true},
                                          {"startLifetime", {{"min", 0.8f}, {"max", 1.4f}}},
                                          {"startSpeed", {{"min", 0.3f}, {"max", 0.8f}}},
                                          {"startSize", {{"min", 0.05f}, {"max", 0.1f}}},
                                          {"startColor", {{"min", Json::array({0.5f, 0.8f, 1.0f, 0.7f})},
                                                          {"max", Json::array({0.8f, 0.95f, 1.0f, 0.9f})}}},
                                          {"maxParticles", 40},
                                          {"rateOverTime", 18},
                                          {"shape", {{"type", "Cone"}, {"angle", 5}, {"radius", 0.5f}}},
                                          {"gravityModifier", -0.05f},
                                          {"colorOverLifetime", {{"alphaKeys", Json::array({{{"alpha", 0}, {"time", 0}},
                                                                                           {{"alpha", 1}, {"time", 0.3}},
                                                                                           {{"alpha", 0}, {"time", 1}}})}}},
                                          {"simulationSpace", "World"},
                                          {"blendMode", "Additive"}}));
  // Both additions go into the centre before it is copied into the root near the end; later
  // changes to figure would be lost.
  figure.centerPoint["children"].push_back(idle);
  figure.centerPoint["children"].push_back(AimRig(ids, layer));

  Json root = Root("PlayerThirdPerson", ids, look, layer, 100.0f, "Slice");
  AddTo(root, "character", "PlayerCharacterThirdPerson", ids, CharacterFields(1, ids, true));
  {
    // Points at the character component just added. The reference is good only until another
    // component is appended, since that may move the list's storage, so it is kept to this block.
    Json& fields = root["components"].back()["fields"];
    auto group = [&](int type, std::initializer_list<const char*> objects) {
      Json refs = Json::array();
      // Adds the "object:" prefix, so the names in the groups must be those given to the objects
      // themselves.
      for (const char* o : objects) refs.push_back(Ref(ids(std::string("object:") + o)));
      return Json{{"Type", type}, {"Objects", refs}};
    };
    // WeaponCircle 1, WeaponModelAttack 2, WeaponModelLeft 3, IdleEffect 4, WeaponModelRight 5.
    fields["_characterSlicingInAirController"] = Ref(ids("slicingInAir"));
    fields["_characterFlightSlicerController"] = Ref(ids("flightSlicer"));
    fields["_characterSlicingCharacterController"] = Ref(ids("slicingCharacter"));
    fields["_characterEffectsController"] = Ref(ids("effects"));
    fields["_characterSkinController"] = Ref(ids("skinController"));
    fields["_playerObjectInfos"] = Json::array({group(1, {"WeaponCircle"}), group(2, {"KatanaAttack"}),
                                                group(3, {"KatanaLeft"}), group(4, {"IdleEffect"}),
                                                group(5, {"KatanaRight"})});
  }
  Json attackClips = Json::array();
  // Clip names are joined to the character's clip folder, so each needs a clip of the same name
  // there.
  for (const char* clip : {"AttackAcross", "AttackChop", "AttackRising"}) attackClips.push_back(Asset(paths.clips + "/" + clip));
  AddTo(root, "animationController", "PlayerAnimationController", ids,
        {{"_animator", Ref(ids("animator"))},
         {"_characterAnimationEventsHandler", Ref(ids("eventsHandler"))},
         {"_attackClips", attackClips}});
  AddTo(root, "movement", "MovementControllerThirdPerson", ids, MovementFields(ids, 6.0f));
  // Must follow the movement's AddTo directly, because back() means whichever component came last.
  root["components"].back()["fields"]["_inputReader"] = Ref(ids("inputReader"));
  // Listens to the game screen's full-screen touch area.
  AddTo(root, "inputReader", "InputReaderBase", ids,
        {{"_downEventKey", "Game/DefaultPointerDown"}, {"_upEventKey", "Game/DefaultPointerUp"}});
  // The weapon listed is the component on KatanaTrigger, not one of the sword models in the hands;
  // those are handled through the object groups and the knives.
  AddTo(root, "weaponController", "WeaponController", ids,
        {{"_character", Ref(ids("character"))}, {"_weapons", Json::array({Ref(ids("katanaWeapon"))})}});
  // One skinned part: a skin dresses the whole figure.
  AddTo(root, "skinController", "CharacterSkinController", ids,
        {{"_skeletonRoot", Ref(ids("object:Rig"))},
         {"_skinContainers", Json::array({{{"SkinType", "FullBody"}, {"Renderer", Ref(ids("skin"))}}})}});
  AddTo(root, "slicingInAir", "CharacterSlicingInAirController", ids,
        {{"_character", Ref(ids("character"))},
         {"_jumpHeight", 2.5f},
         {"_sliceCharacterDistance", 1.2f},
         {"_rootMoveDuration", 0.35f},
         {"_sliceCharacterMoveDuration", 0.35f},
         {"_slicingTimeScale", {{"TimeScale", 0.15f}, {"SwitchDuration", 0.2f}}}});
  // The x and y in the field names follow the drag: a sideways drag turns AimYaw, and an up or
  // down drag tilts AimPitch. The blade is named as a template and not as an id because it lives
  // in a file of its own.
  AddTo(root, "flightSlicer", "CharacterFlightSlicerController", ids,
        {{"_flightSlicerTemplate", {{"template", kFlightSlicerBladeTemplate}}},
         {"_slicerSpawnRoot", Ref(ids("object:CenterPoint"))},
         {"_character", Ref(ids("character"))},
         {"_targetingInputReader", Ref(ids("targetingReader"))},
         {"_lookTarget", Ref(ids("object:LookTarget"))},
         {"_xRotationRoot", Ref(ids("object:AimYaw"))},
         {"_xRotationSpeed", kAimDegreesPerPixel},
         {"_yRotationRoot", Ref(ids("object:AimPitch"))},
         {"_yRotationSpeed", kAimDegreesPerPixel}});
  AddTo(root, "slicingCharacter", "CharacterSlicingCharacterController", ids,
        {{"_playerCharacter", Ref(ids("character"))}});
  // Both keys come from the Dust calls at the end of this function, whose names must stay the
  // same.
  AddTo(root, "effects", "CharacterEffectsController", ids,
        {{"_landingEffect", Ref(ids("spawner:LandingEffect"))}, {"_jumpLandingEffect", Ref(ids("spawner:JumpLandingEffect"))}});

  // A 1.4 m sphere centred 0.9 up, matching the radius of the ring on the ground. It reaches that
  // full distance at waist height but only about 1.07 m at floor level. The kinematic body of its
  // own keeps the trigger apart from the root's main collider.
  Json katanaTrigger = Object("KatanaTrigger", ids("object:KatanaTrigger"), layer, {0, 0.9f, 0});
  katanaTrigger["components"].push_back(Component("Rigidbody", 0, {{"isKinematic", true}, {"useGravity", false}}));
  katanaTrigger["components"].push_back(Component("SphereCollider", 0, {{"isTrigger", true}, {"radius", 1.4f}}));
  // The spin effect added below has a lifetime of 0, so its spawner doesn't remove the copy; this
  // component holds both the spawner and the delay for destroying it. The effect emits 120
  // particles a second for at most 0.45 seconds, about 54 at once against a limit of 80.
  katanaTrigger["components"].push_back(Component("PlayerKatanaWeapon", ids("katanaWeapon"),
                                                  {{"_type", 5},
                                                   {"_minForce", 4.0f},
                                                   {"_maxForce", 7.0f},
                                                   {"_character", Ref(ids("character"))},
                                                   {"_attackDurationAfterAttack", 0.35f},
                                                   {"_spinEffect", Ref(ids("spawner:SpinEffect"))},
                                                   {"_delayOfSpinEffectDestroy", 0.3f},
                                                   {"_attackSound", "KatanaSwing"},
                                                   {"_cameraAdditionalOffset", 1.5f},
                                                   {"_defaultTimeScale", {{"TimeScale", 1.0f}, {"SwitchDuration", 0.5f}}},
                                                   {"_attackTimeScale", {{"TimeScale", 0.3f}, {"SwitchDuration", 0.1f}}},
                                                   {"_durationTimeScale", 0.4f}}));
  // A whirl of blue sparks around the player while it strikes.
  katanaTrigger["children"].push_back(EffectObject(
      "SpinEffect", ids, layer, {0, 0, 0}, {-90, 0, 0},
      Particles({{"duration", 1.0f},
                 {"looping", true},
                 {"playOnAwake", false},
                 {"startLifetime", {{"min", 0.25f}, {"max", 0.45f}}},
                 {"startSpeed", {{"min", 2.0f}, {"max", 4.0f}}},
                 {"startSize", {{"min", 0.08f}, {"max", 0.16f}}},
                 {"startColor", {{"min", Json::array({0.55f, 0.85f, 1.0f, 0.8f})}, {"max", Json::array({1, 1, 1, 1})}}},
                 {"maxParticles", 80},
                 {"rateOverTime", 120},
                 {"shape", {{"type", "Sphere"}, {"radius", 0.9f}, {"emitFromShell", true}}},
                 {"colorOverLifetime", {{"alphaKeys", Json::array({{{"alpha", 1}, {"time", 0}}, {{"alpha", 0}, {"time", 1}}})}}},
                 {"simulationSpace", "Local"},
                 {"blendMode", "Additive"}}),
      true, 0.0f));
  // The centre and the trigger are copied here, so everything they hold must be in place already.
  root["children"].push_back(figure.centerPoint);
  root["children"].push_back(katanaTrigger);
  // Its name ties it to object group 1 above.
  root["children"].push_back(MeshObject("WeaponCircle", ids, layer, {0, 0, 0}, {0, 0, 0}, kWeaponCircleMesh,
                                        kWeaponCircleMaterial));
  root["children"].push_back(InfoRoot(ids, layer, look));
  root["children"].push_back(Splat(look, ids, layer));
  root["children"].push_back(Dust("LandingEffect", ids, layer, 14));
  root["children"].push_back(Dust("JumpLandingEffect", ids, layer, 24));
  return root;
}

namespace {

enum class EnemyWeapon { Katana, Pistol };

// What an enemy holds in its right hand; the weapon controller lists "weapon".
Json EnemyHandWeapon(EnemyWeapon weapon, Ids& ids, int layer, const Paths& paths) {
  // Whichever weapon is chosen takes the key "weapon", so the enemy's weapon controller can list
  // it without knowing the kind. The pistol is a reference to another template, with its own name,
  // id, layer and placement.
  if (weapon == EnemyWeapon::Pistol) {
    // Barrel along the arm: in the aim pose it points the enemy's way, the
    // muzzle well past the body's capsule and the forearm's collider.
    Json pistol = {{"template", kPistolTemplate}, {"name", "Pistol"}, {"id", ids("weapon")}, {"layer", layer},
                   {"transform", {{"position", Json::array({0, -0.07f, 0.0f})}, {"rotation", Json::array({90, 0, 0})}}}};
    return pistol;
  }
  // The weapon switches its own object off until the enemy targets, so it
  // sits below the blade that stays in sight.
  Json katana = Katana("Katana", ids, layer, paths, false, true);
  // Covers z 0.05 to 0.95 in the sword's space, the full length of the blade.
  Json hit = Object("KatanaHit", ids("object:KatanaHit"), layer, {0, 0, 0});
  hit["components"].push_back(Component("BoxCollider", 0, {{"isTrigger", true}, {"center", Json::array({0, 0, 0.5f})},
                                                           {"size", Json::array({0.2f, 0.2f, 0.9f})}}));
  hit["components"].push_back(Component("EnemyKatanaWeapon", ids("weapon"),
                                           {{"_type", 5},
                                            {"_minForce", 3.0f},
                                            {"_maxForce", 5.0f},
                                            {"_character", Ref(ids("character"))},
                                            {"_attackDurationAfterAttack", 0.5f}}));
  // Goes in before the return, because the finished sword is later copied into the hand bone.
  katana["children"].push_back(hit);
  return katana;
}

// Both enemies are built here; they differ in name, the weapon in the hand and the attack
// distances.
Json Enemy(const std::string& name, EnemyWeapon weapon, const Look& look, const Paths& paths) {
  Ids ids;
  const Kind kind{kEnemyCharacter, kEnemyRagdoll, 70.0f};
  const int layer = kind.characterLayer;
  std::map<std::string, std::vector<Json>> extras;
  extras["HandR"].push_back(EnemyHandWeapon(weapon, ids, layer, paths));

  // Json::array keeps a single component as a one-element list. Plain braces around one value can
  // be taken as the value itself, and MakeFigure would then loop over its fields.
  Json modelComponents = Json::array({Component("CharacterAnimationEventsHandler", ids("eventsHandler"))});
  Figure figure = MakeFigure(paths, kind, ids, modelComponents, extras);

  Json root = Root(name, ids, look, layer, 30.0f, "Slice");
  AddTo(root, "character", "EnemyCharacter", ids, CharacterFields(2, ids, true));
  // Both lines patch the character component, so no other AddTo may come between it and them.
  root["components"].back()["fields"]["_autoDamageController"] = Ref(ids("autoDamage"));
  root["components"].back()["fields"]["_customEnemyVisionController"] = Ref(ids("visionController"));
  AddTo(root, "animationController", "CharacterAnimationController", ids,
        {{"_animator", Ref(ids("animator"))}, {"_characterAnimationEventsHandler", Ref(ids("eventsHandler"))}});
  // Starts from the shared references and adds what just the enemy's controller takes: turning,
  // arrival distance and the look-around pattern.
  Json movement = MovementFields(ids, 2.5f);
  movement["_acceleration"] = 6.0f;
  movement["_rotationVelocity"] = 6.0f;
  movement["_minDistanceToTarget"] = 0.05f;
  movement["_lookAroundTime"] = 1.2f;
  movement["_lookAroundAngle"] = 60.0f;
  movement["_lookAroundCount"] = 2;
  movement["_canMoving"] = true;
  AddTo(root, "movement", "MovementControllerEnemy", ids, movement);
  AddTo(root, "weaponController", "WeaponController", ids,
        {{"_character", Ref(ids("character"))}, {"_weapons", Json::array({Ref(ids("weapon"))})}});
  // A gunman stops at shooting range; a swordsman walks into reach.
  const bool gun = weapon != EnemyWeapon::Katana;
  // The gunman attacks from 12 m and keeps 6 m away; the swordsman uses 1.6 m and 1 m. In both
  // cases the minimum lies inside the attack range, so an enemy that stops there can still attack.
  AddTo(root, "autoDamage", "AutoDamageController", ids,
        {{"_character", Ref(ids("character"))}, {"_distanceToAttack", gun ? 12.0f : 1.6f}, {"_fovAngle", 90.0f},
         {"_minDistanceToPlayer", gun ? 6.0f : 1.0f}});
  // Refers to the vision and the two markers before they are built further down; the shared keys
  // join them up.
  AddTo(root, "visionController", "CustomEnemyVisionController", ids,
        {{"_customEnemyVision", Ref(ids("vision"))},
         {"_enemyCharacter", Ref(ids("character"))},
         {"_alertObject", Ref(ids("object:Alert"))},
         {"_findObject", Ref(ids("object:Find"))}});
  AddTo(root, "patrol", "CustomPatrol", ids,
        {{"_type", 0}, {"_character", Ref(ids("character"))}, {"_moveAccuracy", 0.1f}, {"_waitDelay", 1.0f}});

  // On layer 0 and not the enemy's layer, since it is a drawing on the ground and not part of the
  // body.
  Json cone = Object("VisionCone", ids("object:VisionCone"), 0, {0, 0.05f, 0});
  // Given a material but no mesh; the vision component gets this renderer by reference.
  cone["components"].push_back(Component("MeshRenderer", ids("coneRenderer"),
                                         {{"material", Asset("Materials/Characters/VisionCone")}}));
  // Its target is CenterPoint, one metre up, so the -0.95 offset brings the cone back to 0.05
  // above the ground, the height of the VisionCone object itself.
  cone["components"].push_back(Component("CustomEnemyVision", ids("vision"),
                                         {{"_damageController", Ref(ids("autoDamage"))},
                                          {"_target", Ref(ids("object:CenterPoint"))},
                                          {"_meshRenderer", Ref(ids("coneRenderer"))},
                                          {"_positionOffset", Json::array({0, -0.95f, 0})},
                                          {"_precision", 40},
                                          {"_refreshRate", 0.1f},
                                          {"_patrolColor", Json::array({0.30f, 0.95f, 0.45f, 0.35f})},
                                          {"_attackColor", Json::array({1.0f, 0.2f, 0.15f, 0.45f})}}));
  Json info = InfoRoot(ids, layer, look);
  // Both markers start inactive, 0.35 above the info root, which puts them 2.5 m up and clear of
  // the health bar. They hang beside the bar and not under it, so they can show while the bar is
  // switched off.
  Json alert = MeshObject("Alert", ids, layer, {0, 0.35f, 0}, {0, 0, 0}, kAlertMesh, kMarkerMaterial, false);
  Json find = MeshObject("Find", ids, layer, {0, 0.35f, 0}, {0, 0, 0}, kFindMesh, kMarkerMaterial, false);
  info["children"].push_back(alert);
  info["children"].push_back(find);
  // From here on the figure, cone and info are copied into the root, so additions to them belong
  // above.
  root["children"].push_back(figure.centerPoint);
  root["children"].push_back(cone);
  root["children"].push_back(info);
  root["children"].push_back(Splat(look, ids, layer));
  return root;
}

}  // namespace

Json EnemyTemplate(const Look& look, const Paths& paths) { return Enemy("KatanaEnemy", EnemyWeapon::Katana, look, paths); }

Json GunEnemyTemplate(const Look& look, const Paths& paths) { return Enemy("GunEnemy", EnemyWeapon::Pistol, look, paths); }

Json HostageTemplate(const Look& look, const Paths& paths) {
  Ids ids;
  // Hostages share the enemies' layers: the enemies' sight never takes them for the player.
  const Kind kind{kEnemyCharacter, kEnemyRagdoll, 65.0f};
  const int layer = kind.characterLayer;
  Json modelComponents = Json::array({Component("CharacterAnimationEventsHandler", ids("eventsHandler"))});
  // With no extras the hands stay empty, which goes with hasWeapon being false below.
  Figure figure = MakeFigure(paths, kind, ids, modelComponents, {});
  Json root = Root("Hostage", ids, look, layer, 20.0f, "EnemyDeath");
  AddTo(root, "character", "HostageCharacter", ids, CharacterFields(3, ids, false));
  AddTo(root, "animationController", "CharacterAnimationController", ids,
        {{"_animator", Ref(ids("animator"))}, {"_characterAnimationEventsHandler", Ref(ids("eventsHandler"))}});
  // Speed 0 keeps the hostage in place while still filling in the movement reference that
  // CharacterFields writes.
  AddTo(root, "movement", "MovementControllerHostage", ids, MovementFields(ids, 0.0f));
  root["children"].push_back(figure.centerPoint);
  // Lower than the default 2.15.
  root["children"].push_back(InfoRoot(ids, layer, look, 1.75f));  // over a kneeling head
  root["children"].push_back(Splat(look, ids, layer));
  return root;
}

Json ThrowerTemplate(const Look& /*look*/, const Paths& paths) {
  Ids ids;
  // Enemies reaching its trigger kill it; its figure has no bodies to cut or drop.
  const Kind kind{kPlayerCharacter, kPlayerCharacter, 0.0f, false};
  const int layer = kind.characterLayer;
  // Doesn't go through Root(), so there is no health, slicer or collision controller here. The
  // bones must therefore be built without bodies, as those would refer to all three.
  Json root = Object("VantrelPlayer", 0, layer, {0, 0, 0});
  root["components"].push_back(Component("Rigidbody", 0, {{"isKinematic", true}, {"useGravity", false}}));
  // A trigger twice as wide as the other characters' 0.3 capsule, so contact is noticed before an
  // enemy stands inside the figure.
  root["components"].push_back(Component("CapsuleCollider", ids("mainCollider"),
                                         {{"isTrigger", true}, {"center", Json::array({0, 0.9f, 0})},
                                          {"radius", 0.6f}, {"height", 1.8f}}));
  root["components"].push_back(Component("VantrelPlayer", 0,
                                         {{"_cameraPoint", Ref(ids("object:CameraPoint"))},
                                          {"_animator", Ref(ids("animator"))},
                                          {"_handsPoint", Ref(ids("object:Hands"))},
                                          {"_weaponTemplate", {{"template", kThrowerBladeTemplate}}},
                                          {"_weaponPoint", Ref(ids("object:WeaponPoint"))},
                                          {"_focusTime", 0.3f},
                                          {"_mainCollider", Ref(ids("mainCollider"))},
                                          {"_thrownBladeLifeTime", 4.0f}}));
  root["components"].push_back(Component("BlobShadow", 0, {{"radius", 0.45f}, {"opacity", 0.35f}}));

  // Sits at zero and not at -1, because this figure has no raised CenterPoint to cancel out.
  Json rig = Object(kRig, ids("object:Rig"), layer, {0, 0, 0});
  Json bones = Json::array();
  // Same order and keys as in MakeFigure; the two loops must be kept in step.
  for (size_t b = 0; b < Skeleton().size(); ++b) bones.push_back(Ref(ids("bone:" + Skeleton()[b].name)));
  rig["components"].push_back(Component("SkinnedMeshRenderer", ids("skin"),
                                         {{"mesh", Asset(paths.mesh)}, {"material", Asset(paths.material)},
                                          {"bones", bones}}));
  rig["children"].push_back(BoneObject(0, kind, ids, {}));
  // The figure turns to aim about the blade it holds: the blade sits on the
  // pivot, where the right hand rests in the hold pose, so a throw leaves from
  // where it was and along the aim whatever the arm is showing at that moment.
  const glm::vec3 hold = ThrowerHandHold();
  // Hands is placed at +hold and Model at -hold inside it, so with no rotation they cancel and the
  // feet stand on the root's origin. Once Hands turns, the figure swings about the hold point and
  // the weapon point stays where it is.
  Json model = Object("Model", ids("object:Model"), layer, -hold);
  model["components"].push_back(Component("Animator", ids("animator"), {{"_controller", Asset(paths.controller)}}));
  model["children"].push_back(rig);
  Json hands = Object("Hands", ids("object:Hands"), layer, hold);
  hands["children"].push_back(model);
  hands["children"].push_back(Object("WeaponPoint", ids("object:WeaponPoint"), layer, {0, 0, 0}));
  // Placed from the skeleton: the head bone rests at 1.59, and 0.08 more puts the camera at 1.67.
  // It hangs on the root and not under Hands, so aiming doesn't carry it along.
  root["children"].push_back(Object("CameraPoint", ids("object:CameraPoint"), layer,
                                    ModelPosition(BoneIndex("Head")) + glm::vec3(0, 0.08f, 0)));
  root["children"].push_back(hands);
  return root;
}

}  // namespace figures
