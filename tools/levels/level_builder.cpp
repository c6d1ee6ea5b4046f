/*
 * Builds one level as a JSON tree, section by section along +z. A cursor, _z for the end of the
 * track and _y for the ground height, is moved by the section methods, which return the z where
 * their section began. Coins, enemies, traps and other items take that value and are placed
 * relative to it at the current _y. Finished objects gather in lists, and refer to each other by
 * local ids. Finish closes the track and has Root wrap the lists with the camera, start and stage
 * controllers, so it comes last.
 */
#include "level_builder.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "level_json.h"

namespace levels {
namespace {

// The objects every level refers to from its root, by local id.
enum FixedId {
  // The values run from 1 to 12 and are written out as ids, so ids from NextId have to stay clear
  // of them. 0 is left free: in _slicingArena it means that no arena was added.
  kRoot = 1,
  kCamera,
  kStart,
  kTargets,
  kFlightSlicer,
  kVantrel,
  kCharacterSlicing,
  kFinalPoint,
  kSpawnRoot,
  kStartPoint,
  kJumpControlPoint,
  kLandingPoint,
};

constexpr int kObstacleMask = 1537;  // what blocks an enemy's sight: ground, walls, props
constexpr float kWallHeightAbove = 2.5f;
// Depth of a pit's floor below the ground. PitZone uses it too, so the zone reaches down to the
// floor that Pit and SideLanePlatform build.
constexpr float kPitDepth = 6.0f;

// The word ends a material name: Card::Green gives KeyCardGreen and DoorGreen. The return after
// the switch covers a value outside the enum.
const char* CardName(Card card) {
  switch (card) {
    case Card::Red: return "Red";
    case Card::Green: return "Green";
    case Card::Blue: return "Blue";
  }
  return "Red";
}

const char* BulletTemplate(Shot shot) {
  switch (shot) {
    case Shot::Pistol: return "Prefabs/Weapons/Bullet";
    case Shot::Buckshot: return "Prefabs/Weapons/Buckshot";
    case Shot::Homing: return "Prefabs/Weapons/HomingBullet";
  }
  return "Prefabs/Weapons/Bullet";
}

// Where the gun enemy's pistol hangs in its figure.
constexpr const char* kGunPath = "CenterPoint/Model/Rig/Hips/Spine/Chest/UpperArmR/LowerArmR/HandR/Pistol";

}  // namespace

LevelBuilder::LevelBuilder(std::string name, const LevelLook& look) : _name(std::move(name)), _look(look) {
  // The pad's top is at 0.5 + 1.2 / 2 = 1.1, the height of StartPoint in Root. Change one without
  // the other and the start jump no longer begins on the pad.
  AddEnvironment(SolidBox("StartPad", {0.0f, 0.5f, -4.0f}, {3.0f, 1.2f, 3.0f}, _look.Material("Edge")));
}

// The walls are 1 metre thick and centred half a metre outside kHalfWidth, so their inner faces
// lie exactly on the track's edges. bottom and top are absolute heights.
void LevelBuilder::Walls(const std::string& suffix, float from, float length, float bottom, float top) {
  const float height = top - bottom;
  const float z = from + length * 0.5f;
  const float x = kHalfWidth + 0.5f;
  AddEnvironment(SolidBox("WallLeft_" + suffix, {-x, bottom + height * 0.5f, z}, {1.0f, height, length},
                          _look.Material("Wall")));
  AddEnvironment(SolidBox("WallRight_" + suffix, {x, bottom + height * 0.5f, z}, {1.0f, height, length},
                          _look.Material("Wall")));
}

void LevelBuilder::Strip(const std::string& name, float from, float length, float top, float wallBottom) {
  AddEnvironment(SolidBox(name, {0.0f, top - 0.5f, from + length * 0.5f}, {kHalfWidth * 2.0f, 1.0f, length},
                          _look.Material("Ground")));
  Walls(std::to_string(static_cast<int>(std::round(from))), from, length, wallBottom, top + kWallHeightAbove);
}

// With _z at 10, _y at 0 and length 20, the slab fills z 10 to 30 and y -1 to 0, the walls reach
// from -1 to 2.5, the call returns 10 and _z becomes 30.
float LevelBuilder::Ground(float length) {
  const float from = _z;
  Strip("Ground_" + std::to_string(++_stripCount), from, length, _y, _y - 1.0f);
  _z += length;
  return from;
}

// Takes the points in level coordinates. origin has to equal the position of the trigger that will
// hold the result, and that trigger must have no rotation or scale. With origin (0, 1, 19.25), the
// point (0, 5, 23) becomes (0, 4, 3.75).
Json LevelBuilder::Spline(glm::vec3 origin, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float speed) {
  // The points are children of the trigger: their positions are local to it.
  p1 -= origin;
  p2 -= origin;
  p3 -= origin;
  const int id = NextId();
  const int a = NextId(), b = NextId(), c = NextId();
  return {{"name", "Spline"},
          {"id", id},
          {"children", Json::array({{{"name", "Point1"}, {"id", a}, {"transform", Transform(p1)}},
                                    {{"name", "Point2"}, {"id", b}, {"transform", Transform(p2)}},
                                    {{"name", "Point3"}, {"id", c}, {"transform", Transform(p3)}}})},
          {"components", Json::array({{{"type", "Spline"},
                                       {"fields",
                                        {{"_moveSpeed", speed},
                                         {"_bezierData",
                                          {{"Point1", Ref(a)}, {"Point2", Ref(b)}, {"Point3", Ref(c)}, {"Amount", 20}}}}}}})}};
}

// Needs at least 1.5 metres of ground before it, since the jump pad is laid there. Returns the
// start of the pit, not of the landing strip that follows it.
float LevelBuilder::Pit(float length) {
  const float from = _z;
  const float bottom = _y - kPitDepth;
  const float middle = from + length * 0.5f;
  const std::string at = std::to_string(static_cast<int>(std::round(from)));
  // The slab's top is at bottom. The walls start 1 metre lower, level with its underside, so no
  // gap opens at the base.
  AddEnvironment(SolidBox("PitFloor_" + at, {0.0f, bottom - 0.5f, middle}, {kHalfWidth * 2.0f, 1.0f, length},
                          _look.Material("Edge")));
  Walls(at, from, length, bottom - 1.0f, _y + kWallHeightAbove);

  PitZone("KillZone_Pit_" + at, {0.0f, middle}, {kHalfWidth * 2.0f, length});

  // The pad lies on the last 1.5 metres before the edge; the jump lands 2 metres past the far one.
  const float padZ = from - 0.75f;
  const int jump = NextId(), jumpVolume = NextId();
  // The first argument repeats the trigger's position below; the two have to change together. With
  // _y at 0, from at 20 and length 6, the curve starts at z 19.25, bends toward (0, 5, 23) and
  // ends at (0, 0.5, 28).
  Json spline = Spline({0.0f, _y + 1.0f, padZ}, {0.0f, _y, padZ}, {0.0f, _y + 5.0f, middle}, {0.0f, _y + 0.5f, from + length + 2.0f}, 0.9f);
  const int splineId = spline["id"].get<int>();
  // The volume is 2 metres high around a centre 1 metre up, so it starts at the ground. The pad's
  // local y of -0.97 puts its centre 0.03 above the ground, and at 0.06 thick it rests on the
  // surface.
  _triggers.push_back(
      {{"name", "JumpTrigger_" + at},
       {"id", jump},
       {"layer", kTriggerLayer},
       {"transform", Transform({0.0f, _y + 1.0f, padZ})},
       {"components", Json::array({TriggerVolume(jumpVolume, {kHalfWidth * 2.0f, 2.0f, 1.5f}),
                                   {{"type", "JumpTrigger"},
                                    {"fields",
                                     {{"_triggerCollider", Ref(jumpVolume)},
                                      {"_shouldDisableAfterTrigger", false},
                                      {"_collisionSounds", Json::array({"Jump"})},
                                      {"_moveSpline", Ref(splineId)}}}}})},
       {"children", Json::array({Marking("Pad", {0.0f, -0.97f, 0.0f}, {kHalfWidth * 2.0f, 0.06f, 1.5f},
                                         "Meshes/Levels/UnitBox", "Materials/Levels/JumpPad"),
                                 std::move(spline)})}});
  _z += length;
  // The jump ends 2 metres past the pit, so this strip has to be longer than that. Ground starts
  // at _z, which is why the pit's length is added first.
  Ground(2.5f);
  return from;
}

float LevelBuilder::SlideDown(float drop, float length) {
  const float from = _z;
  const std::string at = std::to_string(static_cast<int>(std::round(from)));
  const float top = _y, lower = _y - drop;
  const float slope = std::atan2(drop, length);
  const float thickness = 0.4f;
  const glm::vec3 surfaceMiddle{0.0f, top - drop * 0.5f, from + length * 0.5f};
  // (0, cos, sin) is the unit normal of a surface falling toward +z. Moving back along it by half
  // the thickness puts the box's upper face on the slope. For drop 3 and length 4 the cosine is
  // 0.8 and the sine 0.6, so the centre moves 0.16 down and 0.12 back.
  const glm::vec3 centre = surfaceMiddle - glm::vec3(0.0f, std::cos(slope), std::sin(slope)) * (thickness * 0.5f);
  // The length is that of the slope, 5 in the example and not 4, plus 0.3 so that the box reaches
  // 0.15 past both ends and overlaps the joints.
  AddEnvironment(SolidBox("Ramp_" + at, centre, {kHalfWidth * 2.0f, thickness, std::hypot(drop, length) + 0.3f},
                          _look.Material("Edge"), {glm::degrees(slope), 0.0f, 0.0f}));
  Walls(at, from, length, lower - 1.0f, top + kWallHeightAbove);

  const int slide = NextId(), volume = NextId();
  const float padZ = from - 1.0f;
  // As in Pit, the origin has to match the trigger's position. The middle point stays at the upper
  // height, above the ramp's surface, and the curve ends half a metre over the lower ground.
  Json spline = Spline({0.0f, top + 1.0f, padZ}, {0.0f, top, padZ}, {0.0f, top, from + length * 0.5f}, {0.0f, lower + 0.5f, from + length}, 0.7f);
  const int splineId = spline["id"].get<int>();
  _triggers.push_back(
      {{"name", "SlipTrigger_" + at},
       {"id", slide},
       {"layer", kTriggerLayer},
       {"transform", Transform({0.0f, top + 1.0f, padZ})},
       {"components", Json::array({TriggerVolume(volume, {kHalfWidth * 2.0f, 2.0f, 1.5f}),
                                   {{"type", "SlipTrigger"},
                                    {"fields",
                                     {{"_triggerCollider", Ref(volume)},
                                      {"_shouldDisableAfterTrigger", false},
                                      {"_moveSpline", Ref(splineId)},
                                      {"_middlePointDistance", 1.0}}}}})},
       {"children", Json::array({Marking("Pad", {0.0f, -0.97f, 0.0f}, {kHalfWidth * 2.0f, 0.06f, 1.5f},
                                         "Meshes/Levels/UnitBox", "Materials/Levels/SlipRamp"),
                                 std::move(spline)})}});
  _z += length;
  // Later sections and items use the lower height. Anything that belongs on the ground before the
  // slide has to be added before this call, because items read _y and not the height their section
  // was built at.
  _y = lower;
  return from;
}

float LevelBuilder::SideLanePlatform(float length) {
  const float from = _z;
  const std::string at = std::to_string(static_cast<int>(std::round(from)));
  const float laneWidth = 3.0f;
  // The lane runs along the left wall and the pier takes the rest. If kHalfWidth were 4, the lane
  // would span x -4 to -1 and the pier, 5 wide and centred at 1.5, would span -1 to 4. kHalfWidth
  // has to exceed 1.5 for a pier to remain.
  const float laneX = -kHalfWidth + laneWidth * 0.5f;
  const float pierWidth = kHalfWidth * 2.0f - laneWidth;
  const float middle = from + length * 0.5f;
  const float bottom = _y - kPitDepth;
  AddEnvironment(SolidBox("Ground_Pier_" + at, {laneX + laneWidth * 0.5f + pierWidth * 0.5f, _y - 0.5f, middle},
                          {pierWidth, 1.0f, length}, _look.Material("Ground")));
  AddEnvironment(SolidBox("PitFloor_" + at, {laneX, bottom - 0.5f, middle}, {laneWidth, 1.0f, length},
                          _look.Material("Edge")));
  Walls(at, from, length, bottom - 1.0f, _y + kWallHeightAbove);
  PitZone("KillZone_Pit_" + at, {laneX, middle}, {laneWidth, length});
  // Trap adds from itself, so this z is an offset, while PitZone above takes an absolute one. The
  // platform is placed once and not stretched: a longer lane leaves more open pit around it.
  Trap("FallingPlatform", "FallingPlatform_" + at, from, {laneX, length * 0.5f}, 0.0f, -0.2f);
  _z += length;
  return from;
}

// Returns the arena instead of storing it, which lets SlicingStage add an override first.
Json LevelBuilder::Arena(const std::string& prefab, float from, float offset) {
  Json arena = Nested("Prefabs/Stages/" + prefab, prefab, NextId());
  arena["transform"] = Transform({0.0f, _y, from + offset});
  return arena;
}

float LevelBuilder::ThrowingStage(float length) {
  const float from = Ground(length);
  _triggers.push_back(Arena("VantrelArena", from, 2.0f));
  // Root reads this flag to give the Vantrel controller its input reader and player template, so
  // the stage has to be added before Finish.
  _hasThrowingStage = true;
  return from;
}

float LevelBuilder::FlightSlicerStage(float length) {
  const float from = Ground(length);
  _triggers.push_back(Arena("FlightSlicerArena", from, 2.0f));
  _hasFlightSlicerStage = true;
  return from;
}

float LevelBuilder::SlicingStage(float length) {
  const float from = Ground(length);
  Json arena = Arena("SlicingArena", from, 4.0f);
  // Root points the level at this arena in place of the controller under Stages. With two slicing
  // stages the later one wins.
  _slicingArena = arena["id"].get<int>();
  arena["overrides"] = Json::array(
      {{{"component", "CharacterSlicingLevelController"}, {"fields", {{"_level", Ref(kRoot)}}}}});
  _triggers.push_back(std::move(arena));
  return from;
}

// In first and step, x runs across the track and y along it. first (-1, 3), step (0, 1.5) and
// count 4 give z offsets 3, 4.5, 6 and 7.5; a count of 0 adds nothing.
void LevelBuilder::Coins(float from, glm::vec2 first, int count, glm::vec2 step) {
  for (int i = 0; i < count; ++i) {
    const glm::vec2 at = first + step * static_cast<float>(i);
    const int coin = NextId(), volume = NextId(), effect = NextId(), sparkle = NextId();
    _triggers.push_back(
        {{"name", "Coin_" + std::to_string(++_coinCount)},
         {"id", coin},
         {"layer", kTriggerLayer},
         {"transform", Transform({at.x, _y + 1.0f, from + at.y})},
         {"components", Json::array({TriggerVolume(volume, glm::vec3(0.9f)),
                                     {{"type", "CoinTrigger"},
                                      {"fields",
                                       {{"_triggerCollider", Ref(volume)},
                                        {"_shouldDisableAfterTrigger", true},
                                        {"_cost", 1},
                                        {"_effectSpawner", Ref(effect)},
                                        {"_destroySoundName", "CoinPickup"},
                                        {"_collisionImpact", 0}}}},
                                     Effect(effect, sparkle, true, 1.0f)})},
         {"children", Json::array({Marking("Coin", glm::vec3(0.0f), glm::vec3(1.0f), "Meshes/Levels/Coin",
                                           "Materials/Levels/Coin"),
                                   Nested("Effects/CoinSparkle", "Sparkle", sparkle)})}});
  }
}

// The points go into a group under the root and not under the enemy, so they do not move with it.
// A walk without points gives an empty list.
std::vector<Json> LevelBuilder::PatrolRefs(const std::string& name, float from, const Walk& walk) {
  std::vector<Json> refs;
  for (size_t i = 0; i < walk.points.size(); ++i) {
    const int id = NextId();
    _patrolPoints.push_back({{"name", name + "_Point" + std::to_string(i + 1)},
                             {"id", id},
                             {"transform", Transform({walk.points[i].x, _y, from + walk.points[i].y})}});
    refs.push_back(Ref(id));
  }
  return refs;
}

// Stores the patrol points through PatrolRefs but only returns the enemy, so the caller has to add
// it to _characters. yaw is in degrees.
Json LevelBuilder::Enemy(const std::string& prefab, const std::string& name, float from, glm::vec2 at, float yaw,
                         const Walk& walk) {
  Json patrol = {{"component", "CustomPatrol"},
                 {"fields",
                  {{"_type", static_cast<int>(walk.type)},
                   {"_moveAccuracy", 0.1},
                   {"_waitDelay", walk.waitDelay},
                   {"_patrolTargets", PatrolRefs(name, from, walk)}}}};
  Json vision = {{"path", "VisionCone"}, {"component", "CustomEnemyVision"}, {"fields", {{"_obstacle_mask", kObstacleMask}}}};
  Json enemy = Nested(prefab, name, NextId());
  enemy["transform"] = Transform({at.x, _y, from + at.y}, glm::vec3(1.0f), {0.0f, yaw, 0.0f});
  enemy["overrides"] = Json::array({std::move(patrol), std::move(vision)});
  return enemy;
}

void LevelBuilder::Katana(const std::string& name, float from, glm::vec2 at, float yaw, const Walk& walk) {
  _characters.push_back(Enemy("Prefabs/Characters/KatanaEnemy", name, from, at, yaw, walk));
}

void LevelBuilder::Gunman(const std::string& name, float from, glm::vec2 at, float yaw, Shot shot, const Walk& walk) {
  Json enemy = Enemy("Prefabs/Characters/GunEnemy", name, from, at, yaw, walk);
  // A pistol gunman gets no extra override and keeps the bullet set in the prefab. For other shots
  // kGunPath has to match the prefab's bone chain down to the pistol.
  if (shot != Shot::Pistol) {
    enemy["overrides"].push_back(
        {{"path", kGunPath}, {"component", "GunBase"}, {"fields", {{"_bulletTemplate", {{"template", BulletTemplate(shot)}}}}}});
  }
  _characters.push_back(std::move(enemy));
}

void LevelBuilder::Hostage(const std::string& name, float from, glm::vec2 at, float yaw) {
  _characters.push_back({{"template", "Prefabs/Characters/Hostage"},
                         {"name", name},
                         {"transform", Transform({at.x, _y, from + at.y}, glm::vec3(1.0f), {0.0f, yaw, 0.0f})}});
}

void LevelBuilder::KeyCard(Card card, float from, glm::vec2 at) {
  const int id = NextId(), volume = NextId(), effect = NextId(), sparkle = NextId(), model = NextId();
  Json shown = Marking("Card", {0.0f, 0.3f, 0.0f}, glm::vec3(1.0f), "Meshes/Levels/KeyCard",
                       std::string("Materials/Levels/KeyCard") + CardName(card));
  shown["id"] = model;
  // The id in the name keeps two cards of one colour apart. The colour is stored as its enum
  // number, so renumbering Card changes what already written levels mean.
  _triggers.push_back(
      {{"name", std::string("KeyCard_") + CardName(card) + "_" + std::to_string(id)},
       {"id", id},
       {"layer", kTriggerLayer},
       {"transform", Transform({at.x, _y + 1.0f, from + at.y})},
       {"components", Json::array({TriggerVolume(volume, {1.2f, 1.6f, 1.2f}),
                                   {{"type", "PickUpKeyCardTrigger"},
                                    {"fields",
                                     {{"_triggerCollider", Ref(volume)},
                                      {"_shouldDisableAfterTrigger", true},
                                      {"_keyCardType", static_cast<int>(card)},
                                      {"_triggerEffect", Ref(effect)},
                                      {"_triggerSoundName", "KeyCardPickup"},
                                      {"_collisionImpact", 1},
                                      {"_activeObjects", {{"enabledObjects", Json::array({Ref(model)})},
                                                          {"disabledObjects", Json::array()}}}}}},
                                   Effect(effect, sparkle, true, 1.0f)})},
       {"children", Json::array({std::move(shown), Nested("Effects/CoinSparkle", "Sparkle", sparkle)})}});
}

void LevelBuilder::Door(float from, float z, std::initializer_list<std::pair<Card, int>> conditions) {
  const int id = NextId(), volume = NextId(), door = NextId(), blocker = NextId(), open = NextId();
  Json opens = Json::array();
  for (const auto& [card, count] : conditions) opens.push_back({{"Type", static_cast<int>(card)}, {"Count", count}});
  // The first condition picks the colour: {Blue, 2}, {Red, 1} gives a blue door that lists both.
  // With no conditions the door is red and its list is empty.
  const Card colour = conditions.size() > 0 ? conditions.begin()->first : Card::Red;
  Json panel = SolidBox("Door", {0.0f, 1.5f, 0.0f}, {kHalfWidth * 2.0f, 3.0f, 0.4f},
                        std::string("Materials/Levels/Door") + CardName(colour));
  panel["id"] = door;
  // Index 1 has to be the collider in what SolidBox returns, because _collidersForDisableInSuccess
  // refers to this id. Another component order there would put the id on the wrong component
  // without an error here.
  panel["components"][1]["id"] = blocker;
  Json post = Marking("DoorOpen", {-kHalfWidth + 0.3f, 1.5f, 0.0f}, {0.4f, 3.0f, 0.4f}, "Meshes/Levels/UnitBox",
                      "Materials/Levels/DoorOpen");
  post["layer"] = kDefaultLayer;
  post["id"] = open;
  // The post starts inactive; the switcher below lists it for enabling and the door panel for
  // disabling.
  post["active"] = false;
  // The volume is 3 metres deep around a 0.4 metre panel, so it reaches 1.3 metres out on both
  // sides and is entered before the panel is touched.
  _triggers.push_back(
      {{"name", std::string("CardDoor_") + CardName(colour) + "_" + std::to_string(id)},
       {"id", id},
       {"layer", kTriggerLayer},
       {"transform", Transform({0.0f, _y + 1.0f, from + z})},
       {"components", Json::array({TriggerVolume(volume, {kHalfWidth * 2.0f, 2.0f, 3.0f}),
                                   {{"type", "KeyCardDoorTrigger"},
                                    {"fields",
                                     {{"_triggerCollider", Ref(volume)},
                                      {"_shouldDisableAfterTrigger", false},
                                      {"_collisionSounds", Json::array({"DoorOpen"})},
                                      {"_openConditions", std::move(opens)},
                                      {"_openObjectsSwitcher", {{"enabledObjects", Json::array({Ref(open)})},
                                                                {"disabledObjects", Json::array({Ref(door)})}}},
                                      {"_collidersForDisableInSuccess", Json::array({Ref(blocker)})}}}}})},
       {"children", Json::array({std::move(panel), std::move(post)})}});
}

void LevelBuilder::Checkpoint(float from, float z) {
  const int id = NextId(), volume = NextId();
  // The volume spans the track from wall to wall, so it cannot be walked around. The flag's local
  // y of -1 cancels the trigger's height and puts it on the ground.
  _triggers.push_back(
      {{"name", "Checkpoint_" + std::to_string(id)},
       {"id", id},
       {"layer", kTriggerLayer},
       {"transform", Transform({0.0f, _y + 1.0f, from + z})},
       {"components", Json::array({TriggerVolume(volume, {kHalfWidth * 2.0f, 2.0f, 1.0f}),
                                   {{"type", "CheckpointTrigger"},
                                    {"fields", {{"_triggerCollider", Ref(volume)}, {"_shouldDisableAfterTrigger", true}}}}})},
       {"children", Json::array({Marking("Flag", {-kHalfWidth + 0.8f, -1.0f, 0.0f}, glm::vec3(1.0f), "Meshes/Levels/Flag",
                                         "Materials/Levels/Checkpoint")})}});
}

Json LevelBuilder::DeathZone(const std::string& name, glm::vec3 centre, glm::vec3 size) {
  const int id = NextId(), volume = NextId(), effect = NextId(), burst = NextId();
  return {{"name", name},
          {"id", id},
          {"layer", kTriggerLayer},
          {"transform", Transform(centre)},
          {"components", Json::array({TriggerVolume(volume, size),
                                      {{"type", "DeathTrigger"},
                                       {"fields",
                                        {{"_triggerCollider", Ref(volume)},
                                         {"_shouldDisableAfterTrigger", false},
                                         {"_killType", 1},
                                         {"_collisionEffect", Ref(effect)},
                                         {"_damageInfo", {{"Damage", 1000}, {"ForceMultiplier", 1.0}}}}}},
                                      Effect(effect, burst, false, 1.5f)})},
          {"children", Json::array({Nested("Effects/LandingDust", "Burst", burst)})}};
}

void LevelBuilder::PitZone(const std::string& name, glm::vec2 at, glm::vec2 size) {
  // From the pit's floor to just above the ground; the pit shows itself, no hatch is drawn.
  const float height = kPitDepth + 0.5f;
  // The height is 6 + 0.5 = 6.5, so with _y at 0 the zone is centred at -2.75 and spans -6 to 0.5.
  _triggers.push_back(DeathZone(name, {at.x, _y - kPitDepth + height * 0.5f, at.y}, {size.x, height, size.y}));
}

void LevelBuilder::KillZone(float from, glm::vec2 at, glm::vec2 size) {
  // The name takes the id counter's value before DeathZone draws ids, so it changes from zone to
  // zone as the counter moves.
  Json zone = DeathZone("KillZone_" + std::to_string(_nextId), {at.x, _y + 0.5f, from + at.y}, {size.x, 1.0f, size.y});
  zone["children"].push_back(Marking("Surface", {0.0f, -0.47f, 0.0f}, {size.x, 0.06f, size.y}, "Meshes/Levels/UnitBox",
                                     "Materials/Levels/Pit"));
  _triggers.push_back(std::move(zone));
}

// lift is measured from the ground; SideLanePlatform passes -0.2 to set its platform slightly
// below it.
void LevelBuilder::Trap(const std::string& prefab, const std::string& name, float from, glm::vec2 at, float yaw,
                        float lift) {
  Json trap = Nested("Prefabs/Traps/" + prefab, name, NextId());
  trap["transform"] = Transform({at.x, _y + lift, from + at.y}, glm::vec3(1.0f), {0.0f, yaw, 0.0f});
  _triggers.push_back(std::move(trap));
}

void LevelBuilder::Prop(const std::string& name, float from, glm::vec2 at, glm::vec3 size) {
  // Raising the centre by half the height stands the base on the ground: a 2 metre prop at _y 0 is
  // centred at 1.
  AddEnvironment(SolidBox(name, {at.x, _y + size.y * 0.5f, from + at.y}, size, _look.Material("Prop")));
}

// Call it once, after every section and item: a second call would add another finish trigger and
// strip.
Json LevelBuilder::Finish() {
  // Taken before the last Ground call moves _z. With _z at 100 the line is at 102, on a strip from
  // 100 to 106.
  const float finishZ = _z + 2.0f;
  const int finish = NextId(), volume = NextId();
  _triggers.push_back(
      {{"name", "FinishTrigger"},
       {"id", finish},
       {"layer", kTriggerLayer},
       {"transform", Transform({0.0f, _y + 1.0f, finishZ})},
       {"components", Json::array({TriggerVolume(volume, {kHalfWidth * 2.0f, 2.0f, 1.5f}),
                                   {{"type", "FinishTrigger"},
                                    {"fields",
                                     {{"_triggerCollider", Ref(volume)},
                                      {"_shouldDisableAfterTrigger", true},
                                      {"_collisionSounds", Json::array({"Win"})}}}}})},
       {"children", Json::array({Marking("FinishLine", {0.0f, -0.98f, 0.0f}, {kHalfWidth * 2.0f, 0.04f, 1.5f},
                                         "Meshes/Levels/UnitBox", "Materials/Levels/FinishZone"),
                                 Marking("FlagLeft", {-kHalfWidth + 0.4f, -1.0f, 0.0f}, glm::vec3(1.0f),
                                         "Meshes/Levels/Flag", "Materials/Levels/Finish"),
                                 Marking("FlagRight", {kHalfWidth - 0.4f, -1.0f, 0.0f}, glm::vec3(1.0f),
                                         "Meshes/Levels/Flag", "Materials/Levels/Finish", {0.0f, 180.0f, 0.0f})})}});
  // Has to run before Root, which copies the environment list as it stands.
  Ground(6.0f);
  Json root = Root();
  for (Json& child : root["children"]) {
    // Root writes this point at the origin. It is found by name, so the name here and in Root have
    // to stay the same.
    if (child["name"] == "FinalPoint") child["transform"] = Transform({0.0f, _y, finishZ});
  }
  return root;
}

// Reads the builder's lists and flags and changes nothing but the id counter. The level component
// refers to its parts by fixed id, so each of them has to appear in the tree below, even for a
// stage the level lacks.
Json LevelBuilder::Root() {
  Json level = {{"type", "LevelThirdPerson"},
                {"fields",
                 {{"_cameraController", Ref(kCamera)},
                  {"_finalPoint", Ref(kFinalPoint)},
                  {"_flightSlicerController", Ref(kFlightSlicer)},
                  {"_characterSlicingLevelController", Ref(kCharacterSlicing)},
                  {"_vantrelLevelController", Ref(kVantrel)},
                  {"_levelStartController", Ref(kStart)},
                  {"_targetsController", Ref(kTargets)},
                  {"_levelType", 0},
                  {"_ingameSpawnObjectsRoot", Ref(kSpawnRoot)},
                  {"_playerTemplate", {{"template", "Prefabs/Characters/PlayerThirdPerson"}}},
                  {"_startPlayerObjectSwitchInfos",
                   Json::array({{{"Type", 1}, {"IsActive", false}}, {{"Type", 4}, {"IsActive", false}}})}}}};
  Json keyLight = {{"name", "KeyLight"},
                   {"transform", {{"rotation", Vec(_look.keyLightRotation)}}},
                   {"components", Json::array({{{"type", "Light"},
                                                {"fields",
                                                 {{"colour", Vec(_look.keyLightColour)},
                                                  {"intensity", _look.keyLightIntensity}}}}})}};
  auto point = [](const char* name, int id, glm::vec3 at) {
    return Json{{"name", name}, {"id", id}, {"transform", Transform(at)}};
  };
  // The three points are fixed and do not follow _y or _z. LandingPoint is half a metre up at z 2,
  // so the first section has to put ground under that spot at about height 0.
  Json start = {{"name", "LevelStart"},
                {"components", Json::array({{{"type", "LevelStartController"},
                                             {"id", kStart},
                                             {"fields",
                                              {{"_level", Ref(kRoot)},
                                               {"_startBezierSettings",
                                                {{"Point1", Ref(kStartPoint)},
                                                 {"Point2", Ref(kJumpControlPoint)},
                                                 {"Point3", Ref(kLandingPoint)},
                                                 {"Amount", 100}}},
                                               {"_jumpTime", 0.8},
                                               {"_landingSounds", Json::array({"Land"})}}}}})},
                {"children", Json::array({point("StartPoint", kStartPoint, {0.0f, 1.1f, -4.0f}),
                                          point("JumpControlPoint", kJumpControlPoint, {0.0f, 4.5f, -1.0f}),
                                          point("LandingPoint", kLandingPoint, {0.0f, 0.5f, 2.0f})})}};
  // Writes _level first, then the given fields; one of the same name would replace it. The id is
  // on the component and not on its object, so a reference such as Ref(kVantrel) names the
  // controller itself.
  auto controller = [](const char* name, const char* type, int id, Json fields) {
    Json ordered = {{"_level", Ref(kRoot)}};
    for (auto& [key, value] : fields.items()) ordered[key] = value;
    return Json{{"name", name}, {"components", Json::array({{{"type", type}, {"id", id}, {"fields", ordered}}})}};
  };
  // A stage's controller gets its input and templates only where the level has that stage.
  Json flightSlicer = controller("FlightSlicer", "FlightSlicerLevelController", kFlightSlicer, Json::object());
  // Without the stage the controller is still written, with just _level, because the level
  // component refers to it either way.
  if (_hasFlightSlicerStage) {
    const int reader = NextId();
    Json& fields = flightSlicer["components"][0]["fields"];
    fields["_defaultInputReader"] = Ref(reader);
    fields["_isTutorial"] = false;
    fields["_killEnemyCameraOffset"] = 1.5;
    fields["_killEnemycameraOffsetTime"] = 0.35;
    fields["_killEnemyCameraChangeOffsetTime"] = 0.12;
    flightSlicer["children"] = Json::array({InputReader("FlightReader", reader, "Game/GameCharacterPreFirePointerDown",
                                                        "Game/GameCharacterPreFirePointerUp")});
  }
  Json vantrel = controller("Vantrel", "VantrelLevelController", kVantrel, {{"_raycastMask", 1}});
  if (_hasThrowingStage) {
    const int reader = NextId();
    // This replaces the whole field set, so _level and _raycastMask have to be repeated.
    Json fields = {{"_level", Ref(kRoot)},
                   {"_defaultInputReader", Ref(reader)},
                   {"_vantrelPlayerTemplate", {{"template", "Prefabs/Stages/VantrelPlayer"}}},
                   {"_raycastDistance", 60},
                   {"_raycastMask", 1}};
    vantrel["components"][0]["fields"] = std::move(fields);
    vantrel["children"] = Json::array({InputReader("VantrelInputReader", reader, "Game/VantrelDown", "Game/VantrelUp")});
  }
  Json stages = {{"name", "Stages"},
                 {"children", Json::array({std::move(flightSlicer), std::move(vantrel),
                                           controller("CharacterSlicing", "CharacterSlicingLevelController",
                                                      kCharacterSlicing, {{"_cameraType", "CharacterSlicingCamera"}})})}};
  // Has to happen before level is moved into the result. With no arena the level keeps its
  // reference to the controller under Stages.
  if (_slicingArena != 0) level["fields"]["_characterSlicingLevelController"] = Ref(_slicingArena);
  // Takes the list by value, so the builder's own lists stay intact. The round brackets in
  // Json(...) matter: braces could wrap the array in another one. An empty list still gives a
  // group, without children.
  auto group = [](const char* name, std::vector<Json> children) {
    return Json{{"name", name}, {"children", Json(std::move(children))}};
  };
  return {{"name", _name},
          {"id", kRoot},
          {"components", Json::array({std::move(level)})},
          {"children",
           Json::array({std::move(keyLight), group("Environment", _environment), std::move(start),
                        controller("LevelTargets", "LevelTargetsController", kTargets, Json::object()), std::move(stages),
                        Nested("Prefabs/CameraController", "CameraController", kCamera),
                        point("FinalPoint", kFinalPoint, glm::vec3(0.0f)), {{"name", "IngameSpawnObjects"}, {"id", kSpawnRoot}},
                        group("PatrolPoints", _patrolPoints), group("Characters", _characters),
                        group("Triggers", _triggers)})}};
}

}  // namespace levels
