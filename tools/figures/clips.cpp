/*
 * Builds the animation clips for the player, enemy, hostage and thrower figures from hand-set
 * poses and turns them into JSON. Poses are maps of bone angles plus a hip offset; helpers derive
 * new ones by replacing, adding or mirroring entries. Loop and Once join timed poses into a Clip,
 * and ClipJson splits each clip into one curve per bone and axis. Key times must rise strictly
 * within a clip, since the slopes divide by their differences.
 */
#include "clips.h"

#include <set>

#include "rig.h"

namespace figures {
namespace {

using Json = nlohmann::ordered_json;

// A bone the pose does not name reads as zero angles. A clip that moves a bone in one key
// therefore pulls it to zero in the keys that leave it out.
glm::vec3 Channel(const Pose& pose, const std::string& bone) {
  auto it = pose.angles.find(bone);
  return it == pose.angles.end() ? glm::vec3(0.0f) : it->second;
}

// Hermite keys with Catmull-Rom slopes: smooth through the poses, and across
// the seam of a looping clip.
Json Curve(const Clip& clip, const std::vector<float>& values) {
  // Expects one value for each key of the clip, in the same order.
  const size_t n = values.size();
  Json keys = Json::array();
  for (size_t i = 0; i < n; ++i) {
    // Stays zero at both ends of a one-shot clip, so it starts and stops at rest.
    float slope = 0.0f;
    const float t = clip.keys[i].first;
    if (i > 0 && i + 1 < n) {
      // In ChopDown the right upper arm's x goes from -25 at 0 s to -70 at 0.24 s around the raise
      // key, which gives that key a slope of -45 / 0.24 = -187.5 degrees per second.
      slope = (values[i + 1] - values[i - 1]) / (clip.keys[i + 1].first - clip.keys[i - 1].first);
    } else if (clip.loop && n > 2) {
      // The last key repeats the first; both take the slope across the seam.
      const float before = values[n - 2], after = values[1];
      // Adds the time after the last inner key to the time before the first one. A 0.6 s run has
      // inner keys at 0.45 and 0.15, so the span is 0.15 + 0.15 = 0.3 s.
      const float span = (clip.length - clip.keys[n - 2].first) + clip.keys[1].first;
      slope = (after - before) / span;
    }
    // Both tangents take the same slope, so the curve has no corner at a key.
    keys.push_back({{"time", t}, {"value", values[i]}, {"inTangent", slope}, {"outTangent", slope}});
  }
  return {{"keys", keys}};
}

}  // namespace

// Collects the bones named in any key, writes their angle curves, then adds hip position curves
// and events where the clip has them. Bones left out get no curves at all, which is how Hit keeps
// off the legs.
Json ClipJson(const Clip& clip) {
  Json curves = Json::array();
  std::set<std::string> used;
  for (const auto& [time, pose] : clip.keys) {
    for (const auto& [bone, angles] : pose.angles) used.insert(bone);
  }
  // Walks the skeleton instead of the used set, so curves come out in skeleton order. A name the
  // skeleton does not know gets no curve.
  for (size_t b = 0; b < Skeleton().size(); ++b) {
    const std::string& bone = Skeleton()[b].name;
    if (!used.count(bone)) continue;
    for (int axis = 0; axis < 3; ++axis) {
      std::vector<float> values;
      // Each key contributes a value, zero where its pose leaves the bone out, so the list matches
      // the clip's keys one to one.
      for (const auto& key : clip.keys) values.push_back(Channel(key.second, bone)[axis]);
      curves.push_back({{"path", BonePath(static_cast<int>(b))},
                        {"property", std::string("localEulerAngles.") + "xyz"[axis]},
                        {"curve", Curve(clip, values)}});
    }
  }
  bool lifts = false;
  // One raised or shifted key is enough to need the position curves, and then they cover all keys.
  for (const auto& key : clip.keys) lifts = lifts || key.second.hips != glm::vec3(0.0f);
  if (lifts) {
    const glm::vec3 rest = Skeleton()[0].offset;
    for (int axis = 0; axis < 3; ++axis) {
      std::vector<float> values;
      // The curve sets the local position outright, so the pose's offset is added to the rest
      // offset of the first bone. Without it, the hips would be placed at the small offset itself.
      for (const auto& key : clip.keys) values.push_back(rest[axis] + key.second.hips[axis]);
      curves.push_back({{"path", BonePath(0)}, {"property", std::string("localPosition.") + "xyz"[axis]},
                        {"curve", Curve(clip, values)}});
    }
  }
  Json events = Json::array();
  for (const ClipEvent& e : clip.events) {
    Json event = {{"time", e.time}, {"functionName", e.function}};
    if (!e.key.empty()) event["stringParameter"] = e.key;
    events.push_back(std::move(event));
  }
  Json fields = {{"length", clip.length}, {"curves", curves}};
  // The events field is left out entirely for a clip without events.
  if (!events.empty()) fields["events"] = events;
  return {{"type", "AnimationClip"}, {"fields", fields}};
}

namespace {

// Left and right swapped, sideways angles turned over: the other foot's step.
Pose Mirror(const Pose& pose) {
  // Reflects the pose across the body's middle plane: pitch about x stays, turns about y and z
  // change sign. Chest {10, 10, 0} becomes {10, -10, 0}, and UpperLegL's -45 moves to UpperLegR
  // unchanged. Bones without an L or R ending keep their name.
  Pose out;
  for (const auto& [bone, a] : pose.angles) {
    std::string other = bone;
    if (bone.ends_with("L")) other.back() = 'R';
    else if (bone.ends_with("R")) other.back() = 'L';
    out.angles[other] = {a.x, -a.y, -a.z};
  }
  out.hips = {-pose.hips.x, pose.hips.y, pose.hips.z};
  return out;
}

// Takes the pose by value, so the caller's stays as it was. A named bone gets all three angles
// replaced, not added to; the other bones and the hip offset carry over.
Pose With(Pose pose, std::initializer_list<std::pair<const char*, glm::vec3>> changes) {
  for (const auto& [bone, angles] : changes) pose.angles[bone] = angles;
  return pose;
}

// Callers give the keys without the closing one. Needs at least one key, as the first is read to
// close the loop.
Clip Loop(std::string name, float length, std::vector<std::pair<float, Pose>> keys) {
  // Repeats the first pose at the full length, so the end meets the start. Curve relies on this
  // when it takes slopes across the seam.
  keys.emplace_back(length, keys.front().second);
  return {std::move(name), length, true, std::move(keys), {}};
}

// Adds no closing key: the last pose must be given at the clip's length by the caller.
Clip Once(std::string name, float length, std::vector<std::pair<float, Pose>> keys, std::vector<ClipEvent> events = {}) {
  return {std::move(name), length, false, std::move(keys), std::move(events)};
}

// Feet apart, knees soft, the blade held forward in the right hand.
Pose Stance() {
  // The base for most other poses. In each leg the thigh, knee and foot pitches add up to zero (-6
  // + 10 - 4), which keeps the soles level.
  Pose p;
  p.Set("Chest", {4, 0, 0})
      .Set("Head", {-4, 0, 0})
      .Set("UpperArmL", {-5, 0, -10})
      .Set("LowerArmL", {-15, 0, 0})
      .Set("UpperArmR", {-25, 0, 14})
      .Set("LowerArmR", {-40, 0, 0})
      .Set("HandR", {10, 0, 0})
      .Set("UpperLegL", {-6, 0, -5})
      .Set("LowerLegL", {10, 0, 0})
      .Set("FootL", {-4, 0, 0})
      .Set("UpperLegR", {-6, 0, 5})
      .Set("LowerLegR", {10, 0, 0})
      .Set("FootR", {-4, 0, 0})
      .Lift({0, -0.02f, 0});
  return p;
}

// Adds to the pose's angles instead of replacing them, so it works on any stance. The chest's +3
// is cancelled by the head's -3: from the stance they go from 4 and -4 to 7 and -7, and the gaze
// stays level.
Pose Breathe(Pose p) {
  p.angles["Chest"] += glm::vec3(3, 0, 0);
  p.angles["Head"] += glm::vec3(-3, 0, 0);
  p.angles["UpperArmL"] += glm::vec3(0, 0, -3);
  p.angles["UpperArmR"] += glm::vec3(0, 0, 3);
  p.hips += glm::vec3(0, -0.012f, 0);
  return p;
}

// A run: a stride on the left foot, the passing pose, then the mirror.
std::vector<std::pair<float, Pose>> RunKeys(float cycle, glm::vec3 carryArmR, glm::vec3 carryForearmR) {
  // The left leg reaches forward and the right trails. The hips and chest turn opposite ways, -8
  // and 10, and the free left arm swings back at 40.
  Pose contact;
  contact.Set("Hips", {0, -8, 0})
      .Set("Spine", {6, 0, 0})
      .Set("Chest", {10, 10, 0})
      .Set("Head", {-12, -6, 0})
      .Set("UpperLegL", {-45, 0, 0})
      .Set("LowerLegL", {15, 0, 0})
      .Set("FootL", {10, 0, 0})
      .Set("UpperLegR", {28, 0, 0})
      .Set("LowerLegR", {60, 0, 0})
      .Set("FootR", {15, 0, 0})
      .Set("UpperArmL", {40, 0, -12})
      .Set("LowerArmL", {-35, 0, 0})
      .Set("UpperArmR", carryArmR)
      .Set("LowerArmR", carryForearmR)
      .Lift({0, -0.04f, 0});
  // The body rides higher here than at the contact, which gives the run its bounce. The right knee
  // folds to 100 as that leg swings through.
  Pose passing;
  passing.Set("Spine", {6, 0, 0})
      .Set("Chest", {10, 0, 0})
      .Set("Head", {-12, 0, 0})
      .Set("UpperLegL", {-5, 0, 0})
      .Set("LowerLegL", {12, 0, 0})
      .Set("UpperLegR", {-40, 0, 0})
      .Set("LowerLegR", {100, 0, 0})
      .Set("FootR", {20, 0, 0})
      .Set("UpperArmL", {5, 0, -12})
      .Set("LowerArmL", {-45, 0, 0})
      .Set("UpperArmR", carryArmR)
      .Set("LowerArmR", carryForearmR)
      .Lift({0, 0.04f, 0});
  // The carrying arm does not mirror: it holds the blade on both steps.
  Pose contactB = Mirror(contact), passingB = Mirror(passing);
  // Mirroring moved the carrying arm's angles to the left side and the free arm's to the right, so
  // both arms must be set again.
  for (Pose* p : {&contactB, &passingB}) {
    p->angles["UpperArmR"] = carryArmR;
    p->angles["LowerArmR"] = carryForearmR;
    p->angles.erase("UpperArmL");
    p->angles.erase("LowerArmL");
  }
  // The free arm now swings forward, -35 against 40 on the first contact, to oppose the other leg.
  contactB.angles["UpperArmL"] = {-35, 0, -12};
  contactB.angles["LowerArmL"] = {-50, 0, 0};
  passingB.angles["UpperArmL"] = {5, 0, -12};
  passingB.angles["LowerArmL"] = {-45, 0, 0};
  // Four even steps; for a 0.6 s cycle the keys fall at 0, 0.15, 0.3 and 0.45. The closing key at
  // 0.6 is left to Loop, so the result should not go through Once.
  const float q = cycle / 4.0f;
  return {{0.0f, contact}, {q, passing}, {2 * q, contactB}, {3 * q, passingB}};
}

// Up in the air, knees drawn in, blade out to the side.
Pose Tuck() {
  // Sets no hip offset of its own; the callers lift the body to the height each clip needs.
  Pose p;
  p.Set("Spine", {10, 0, 0})
      .Set("Chest", {10, 0, 0})
      .Set("UpperLegL", {-70, 0, -8})
      .Set("LowerLegL", {90, 0, 0})
      .Set("UpperLegR", {-50, 0, 8})
      .Set("LowerLegR", {100, 0, 0})
      .Set("UpperArmL", {-30, 0, -60})
      .Set("LowerArmL", {-30, 0, 0})
      .Set("UpperArmR", {20, 0, 70})
      .Set("LowerArmR", {-20, 0, 0});
  return p;
}

// Depth scales the bend, and the clips use 0.7 to 1. Thigh, knee and foot pitches cancel at any
// depth: at 0.7 they are -42, 66.5 and -24.5, so the feet stay flat. Changing one of the three
// factors means changing another to match.
Pose Crouch(float depth) {
  Pose p = Stance();
  p.Set("Spine", {15 * depth, 0, 0})
      .Set("Chest", {15 * depth, 0, 0})
      .Set("UpperLegL", {-60 * depth, 0, -8})
      .Set("LowerLegL", {95 * depth, 0, 0})
      .Set("FootL", {-35 * depth, 0, 0})
      .Set("UpperLegR", {-60 * depth, 0, 8})
      .Set("LowerLegR", {95 * depth, 0, 0})
      .Set("FootR", {-35 * depth, 0, 0})
      .Set("UpperArmL", {-20, 0, -25 * depth})
      .Set("UpperArmR", {10, 0, 35 * depth})
      .Lift({0, -0.26f * depth, 0});
  return p;
}

// Three strikes: a flat cut across, an overhead chop, a rising backhand.
Clip SlashAcross(const std::string& name) {
  // The trunk winds up to one side and the cut swings it to the other, from a chest turn of 30 to
  // -35. The sword arm turns with it, from 40 to -95.
  const Pose wind = With(Stance(), {{"Spine", {0, 25, 0}}, {"Chest", {5, 30, 0}}, {"UpperArmR", {-20, 40, 85}},
                                    {"LowerArmR", {-50, 0, 0}}, {"UpperArmL", {-30, 0, -35}}});
  const Pose cut = With(Stance(), {{"Spine", {5, -30, 0}}, {"Chest", {10, -35, 0}}, {"UpperArmR", {-10, -95, 80}},
                                   {"LowerArmR", {-5, 0, 0}}, {"HandR", {0, -20, 0}}, {"UpperArmL", {10, 0, -30}}});
  // Built on the cut, not the stance, so the forearm, hand and free arm stay put while the chest
  // and upper arm drift a little further.
  const Pose follow = With(cut, {{"Chest", {10, -45, 0}}, {"UpperArmR", {-5, -110, 70}}});
  // Starts and ends in the stance, like the other two strikes, so one strike can follow another
  // from the same pose.
  return Once(name, 0.45f, {{0.0f, Stance()}, {0.1f, wind}, {0.2f, cut}, {0.32f, follow}, {0.45f, Stance()}});
}

Clip ChopDown(const std::string& name) {
  // Both arms go up, the blade arm to -165 and the free one to -150, while the trunk leans back to
  // add to the swing.
  const Pose raise = With(Stance(), {{"Spine", {-10, 0, 0}}, {"Chest", {-12, 0, 0}}, {"UpperArmR", {-165, 0, 10}},
                                     {"LowerArmR", {-40, 0, 0}}, {"UpperArmL", {-150, 0, -10}}, {"LowerArmL", {-50, 0, 0}}});
  const Pose chop = With(Stance(), {{"Spine", {20, 0, 0}}, {"Chest", {20, 0, 0}}, {"UpperArmR", {-70, 0, 5}},
                                    {"LowerArmR", {-10, 0, 0}}, {"HandR", {30, 0, 0}}, {"UpperArmL", {-60, 0, -5}},
                                    {"LowerArmL", {-20, 0, 0}}});
  // The chop pose is keyed at 0.24 and again at 0.36, so the blade lingers low before the arm
  // comes back.
  return Once(name, 0.5f, {{0.0f, Stance()}, {0.14f, raise}, {0.24f, chop}, {0.36f, chop}, {0.5f, Stance()}});
}

Clip RisingBackhand(const std::string& name) {
  // Coils the trunk the opposite way to SlashAcross, so this strike can rise from the side where
  // that one ends.
  const Pose low = With(Stance(), {{"Spine", {10, -25, 0}}, {"Chest", {10, -30, 0}}, {"UpperArmR", {-30, -60, 30}},
                                   {"LowerArmR", {-30, 0, 0}}, {"HandR", {40, 0, 0}}});
  const Pose high = With(Stance(), {{"Spine", {-5, 30, 0}}, {"Chest", {-5, 35, 0}}, {"UpperArmR", {-140, 40, 70}},
                                    {"LowerArmR", {-10, 0, 0}}, {"HandR", {-20, 0, 0}}, {"UpperArmL", {0, 0, -50}}});
  return Once(name, 0.45f, {{0.0f, Stance()}, {0.12f, low}, {0.24f, high}, {0.34f, high}, {0.45f, Stance()}});
}

// A flinch of the upper body only. Its layer holds every bone from the spine
// up, so the arms are keyed too, as they rest, or they would fall to the bind pose.
Clip Hit(const Pose& rest) {
  // Starts from an empty pose instead of a copy of rest, so the legs are never named and get no
  // curves. Each listed bone gets an entry even where rest has none, such as HandL, which becomes
  // zero.
  Pose still;
  for (const char* bone : {"Spine", "Chest", "Head", "UpperArmL", "LowerArmL", "HandL", "UpperArmR", "LowerArmR", "HandR"}) {
    still.angles[bone] = Channel(rest, bone);
  }
  // Only the trunk and head change; the arms keep the rest angles copied above.
  Pose flinch = With(still, {{"Spine", {-10, 6, 0}}, {"Chest", {-16, 14, 0}}, {"Head", {-20, -12, 0}}});
  return Once("Hit", 0.35f, {{0.0f, still}, {0.07f, flinch}, {0.16f, flinch}, {0.35f, still}});
}

// The knees give, the body topples backwards and lies on its back: the pose
// the body goes limp from.
Clip Death(const Pose& rest) {
  // Each stage builds on the one before, so a bone a stage does not list keeps its last angles:
  // while falling, the forearms stay at -30 and the feet at -15. The hips' pitch carries the fall,
  // from -12 through -50 to -86, nearly flat on the back.
  Pose stagger = With(rest, {{"Hips", {-12, 0, 0}}, {"Spine", {-6, 0, 0}}, {"Chest", {-18, 0, 0}}, {"Head", {-25, 0, 0}},
                             {"UpperArmL", {-60, 0, -45}}, {"LowerArmL", {-30, 0, 0}}, {"UpperArmR", {-60, 0, 45}},
                             {"LowerArmR", {-30, 0, 0}}, {"UpperLegL", {-25, 0, -6}}, {"LowerLegL", {45, 0, 0}},
                             {"FootL", {-15, 0, 0}}, {"UpperLegR", {-25, 0, 6}}, {"LowerLegR", {45, 0, 0}},
                             {"FootR", {-15, 0, 0}}});
  stagger.Lift({0, -0.18f, 0});
  Pose falling = With(stagger, {{"Hips", {-50, 0, 0}}, {"Spine", {-8, 0, 0}}, {"Chest", {-8, 0, 0}}, {"Head", {-10, 0, 0}},
                                {"UpperArmL", {-110, 0, -60}}, {"UpperArmR", {-110, 0, 60}}, {"UpperLegL", {-30, 0, -8}},
                                {"LowerLegL", {55, 0, 0}}, {"UpperLegR", {-20, 0, 8}}, {"LowerLegR", {40, 0, 0}}});
  falling.Lift({0, -0.55f, -0.1f});
  Pose down = With(falling, {{"Hips", {-86, 0, 0}}, {"Spine", {0, 0, 0}}, {"Chest", {0, 0, 0}}, {"Head", {12, 15, 0}},
                             {"UpperArmL", {-20, 0, -75}}, {"LowerArmL", {-10, 0, 0}}, {"UpperArmR", {-30, 0, 70}},
                             {"LowerArmR", {-20, 0, 0}}, {"HandR", {0, 0, 0}}, {"UpperLegL", {-8, 0, -10}},
                             {"LowerLegL", {12, 0, 0}}, {"FootL", {-40, 0, 0}}, {"UpperLegR", {-4, 0, 8}},
                             {"LowerLegR", {6, 0, 0}}, {"FootR", {-40, 0, 0}}});
  down.Lift({0, -0.83f, -0.1f});
  // The final pose is keyed at 0.8 and 1.0, so the body has come to rest before the clip ends.
  return Once("Death", 1.0f, {{0.0f, rest}, {0.22f, stagger}, {0.55f, falling}, {0.8f, down}, {1.0f, down}});
}

}  // namespace

// Clips that follow one another share poses at their joins: most one-shots return to the stance
// that starts Idle, and Throw starts from the cocked pose of ThrowPrepare. Changing an end pose
// means checking its neighbours.
std::vector<Clip> PlayerClips() {
  const Pose stance = Stance();
  std::vector<Clip> clips;
  // Two keys are enough for a breath: Loop adds the stance again at 2.0, and with equal values on
  // both sides of the seam the slope there is zero.
  clips.push_back(Loop("Idle", 2.0f, {{0.0f, stance}, {1.0f, Breathe(stance)}}));
  clips.push_back(Loop("Run", 0.6f, RunKeys(0.6f, {35, 0, 20}, {-30, 0, 0})));
  clips.push_back(Death(stance));
  // The same motion is written under two names, so a change to SlashAcross alters both clips.
  clips.push_back(SlashAcross("DefaultAttack"));
  clips.push_back(SlashAcross("AttackAcross"));
  clips.push_back(ChopDown("AttackChop"));
  clips.push_back(RisingBackhand("AttackRising"));

  // The entry jump: a crouch, the leap, the fall; the landing itself is its own state.
  Pose leap = With(Stance(), {{"UpperArmL", {-150, 0, -20}}, {"UpperArmR", {-160, 0, 20}}, {"LowerArmR", {-10, 0, 0}},
                              {"UpperLegL", {10, 0, -4}}, {"UpperLegR", {20, 0, 4}}, {"LowerLegR", {30, 0, 0}}});
  leap.Lift({0, 0.35f, 0});
  Pose top = Tuck();
  top.Lift({0, 0.9f, 0});
  Pose fall = With(Stance(), {{"UpperArmL", {-40, 0, -70}}, {"UpperArmR", {-30, 0, 75}}, {"UpperLegL", {-30, 0, -6}},
                              {"LowerLegL", {40, 0, 0}}, {"UpperLegR", {-15, 0, 6}}, {"LowerLegR", {30, 0, 0}}});
  fall.Lift({0, 0.3f, 0});
  // Ends in a deep crouch instead of the stance, close to the full crouch with which Landing
  // begins.
  clips.push_back(Once("StartJump", 0.9f, {{0.0f, stance}, {0.18f, Crouch(0.7f)}, {0.34f, leap}, {0.56f, top},
                                           {0.78f, fall}, {0.9f, Crouch(0.9f)}}));
  // The second event comes 0.05 s before the clip's end, when the body is almost upright.
  clips.push_back(Once("Landing", 0.55f, {{0.0f, Crouch(1.0f)}, {0.2f, Crouch(0.8f)}, {0.55f, stance}},
                       {{0.0f, "Landing"}, {0.5f, "LandingEnd"}}));

  // A jump pad: airborne while the trigger carries the body, then a short landing.
  Pose air = Tuck();
  air.Lift({0, 0.15f, 0});
  // Only the thighs move, meeting at -60 from -70 and -50 and parting again, so the tuck does not
  // look frozen however long the flight lasts.
  clips.push_back(Loop("Jump", 0.8f, {{0.0f, air}, {0.4f, With(air, {{"UpperLegL", {-60, 0, -8}},
                                                                      {"UpperLegR", {-60, 0, 8}}})}}));
  clips.push_back(Once("JumpLand", 0.35f, {{0.0f, Crouch(0.9f)}, {0.35f, stance}}));

  // Sliding down on the back foot, the front leg out, a hand trailing.
  Pose slide;
  slide.Set("Hips", {-20, 0, 0})
      .Set("Spine", {-15, 0, 0})
      .Set("Chest", {5, 0, 0})
      .Set("Head", {20, 0, 0})
      .Set("UpperLegL", {-70, 0, -5})
      .Set("LowerLegL", {5, 0, 0})
      .Set("UpperLegR", {-10, 0, 10})
      .Set("LowerLegR", {110, 0, 0})
      .Set("UpperArmL", {30, 0, -50})
      .Set("LowerArmL", {-10, 0, 0})
      .Set("UpperArmR", {20, 0, 60})
      .Set("LowerArmR", {-30, 0, 0})
      .Lift({0, -0.55f, 0});
  // A small nod of head and chest, with the legs and hips held still through the loop.
  clips.push_back(Loop("Slide", 0.5f, {{0.0f, slide}, {0.25f, With(slide, {{"Head", {16, 0, 0}}, {"Chest", {8, 0, 0}}})}}));

  // The menu and shop poses: the blade rests on the shoulder.
  Pose shoulder = With(stance, {{"UpperArmR", {-40, -50, 40}}, {"LowerArmR", {-120, 0, 0}}, {"HandR", {-40, 0, 0}},
                                {"UpperArmL", {0, 0, -12}}, {"UpperLegL", {0, 0, -7}}, {"UpperLegR", {0, 0, 7}}});
  // Breathe adds to the angles it is given, so the resting blade arm moves by three degrees and
  // keeps its place on the shoulder.
  clips.push_back(Loop("MenuIdle", 2.4f, {{0.0f, shoulder}, {1.2f, Breathe(shoulder)}}));
  Pose shop = With(stance, {{"Chest", {0, 15, 0}}, {"Head", {-5, -10, 0}}, {"UpperArmL", {5, 0, -25}},
                            {"LowerArmL", {-90, 0, 0}}, {"UpperArmR", {-10, 0, 12}}, {"LowerArmR", {-20, 0, 0}}});
  clips.push_back(Loop("ShopIdle", 2.0f, {{0.0f, shop}, {1.0f, Breathe(shop)}}));
  Pose flourish = With(stance, {{"Chest", {-10, -20, 0}}, {"UpperArmR", {-170, 0, 30}}, {"LowerArmR", {0, 0, 0}},
                                {"UpperArmL", {0, 0, -60}}});
  flourish.Lift({0, 0.08f, 0});
  // Begins and ends in the shop pose, the first key of ShopIdle, so the idle can take over without
  // a jump. The flourish is held from 0.25 to 0.5.
  clips.push_back(Once("ShopSelect", 0.8f, {{0.0f, shop}, {0.25f, flourish}, {0.5f, flourish}, {0.8f, shop}}));
  Pose victory = With(stance, {{"Chest", {-10, 0, 0}}, {"Head", {-15, 0, 0}}, {"UpperArmR", {-175, 0, 15}},
                               {"LowerArmR", {-5, 0, 0}}, {"HandR", {-30, 0, 0}}, {"UpperArmL", {-20, 0, -40}},
                               {"LowerArmL", {-100, 0, 0}}, {"UpperLegL", {0, 0, -10}}, {"UpperLegR", {0, 0, 10}}});
  // Stays on the victory pose and does not return to the stance, so the figure ends the clip with
  // its blade raised.
  clips.push_back(Once("Finish", 0.6f, {{0.0f, stance}, {0.3f, victory}, {0.6f, victory}}));

  // The throwing stage: a blade cocked behind the head, then flung forward; the
  // blade leaves the hand at the event.
  Pose cocked = With(stance, {{"Spine", {-5, 20, 0}}, {"Chest", {-8, 25, 0}}, {"UpperArmR", {-150, 20, 45}},
                              {"LowerArmR", {-95, 0, 0}}, {"HandR", {-30, 0, 0}}, {"UpperArmL", {-80, -10, -10}},
                              {"LowerArmL", {-10, 0, 0}}});
  // Loops the cocked pose with a breath for as long as the throw is being prepared.
  clips.push_back(Loop("ThrowPrepare", 1.0f, {{0.0f, cocked}, {0.5f, Breathe(cocked)}}));
  Pose flung = With(stance, {{"Spine", {12, -20, 0}}, {"Chest", {15, -30, 0}}, {"UpperArmR", {-70, -30, 15}},
                             {"LowerArmR", {-5, 0, 0}}, {"HandR", {20, 0, 0}}, {"UpperArmL", {-10, 0, -40}}});
  // The event at 0.12 fires just before the arm reaches the flung pose at 0.14, while the hand is
  // still moving forward.
  clips.push_back(Once("Throw", 0.5f, {{0.0f, cocked}, {0.14f, flung}, {0.3f, flung}, {0.5f, stance}}, {{0.12f, "Throw"}}));

  // Slicing in the air: drawn in, then a wide cut that pushes the body on;
  // the events start the push and end the air attack.
  Pose gather = Tuck();
  gather.Lift({0, 0.2f, 0});
  Pose sweep = With(Tuck(), {{"Spine", {5, -30, 0}}, {"Chest", {10, -40, 0}}, {"UpperArmR", {-10, -95, 80}},
                             {"LowerArmR", {-5, 0, 0}}, {"UpperArmL", {10, 0, -50}}});
  sweep.Lift({0, 0.2f, 0});
  // The push starts at 0.1, midway into the sweep, and the attack ends at 0.65, just before the
  // last key. Both events must stay within the 0.7 s length.
  clips.push_back(Once("AirPush", 0.7f, {{0.0f, gather}, {0.2f, sweep}, {0.45f, sweep}, {0.7f, gather}},
                       {{0.1f, "AirPushStarted"}, {0.65f, "AirAttackEnded"}}));
  return clips;
}

// Uses the player's stance and builders with other arm poses. The melee clips share the ready pose
// and the gun clips the aim pose, so moving between partners starts from a matching key.
std::vector<Clip> EnemyClips() {
  Pose guard = With(Stance(), {{"UpperArmR", {-10, 0, 10}}, {"LowerArmR", {-20, 0, 0}}, {"HandR", {60, 0, 0}}});
  std::vector<Clip> clips;
  clips.push_back(Loop("Idle", 2.2f, {{0.0f, guard}, {1.1f, Breathe(guard)}}));
  // The two angle sets hold the right arm forward at -20, where the player's run lets it trail at
  // 35.
  clips.push_back(Loop("Run", 0.7f, RunKeys(0.7f, {-20, 0, 15}, {-40, 0, 0})));
  clips.push_back(Hit(guard));
  clips.push_back(Death(guard));
  // Blade up in both hands, ready to strike.
  Pose ready = With(Stance(), {{"Chest", {8, -10, 0}}, {"UpperArmR", {-60, -20, 15}}, {"LowerArmR", {-60, 0, 0}},
                               {"HandR", {-20, 0, 0}}, {"UpperArmL", {-55, 35, -10}}, {"LowerArmL", {-60, 0, 0}}});
  clips.push_back(Loop("Targeting", 1.0f, {{0.0f, ready}, {0.5f, Breathe(ready)}}));
  Pose raise = With(ready, {{"Chest", {-10, 0, 0}}, {"UpperArmR", {-170, 0, 15}}, {"UpperArmL", {-160, 20, -15}}});
  Pose strike = With(ready, {{"Chest", {25, 0, 0}}, {"Spine", {10, 0, 0}}, {"UpperArmR", {-60, 0, 10}},
                             {"LowerArmR", {-5, 0, 0}}, {"HandR", {30, 0, 0}}, {"UpperArmL", {-55, 25, -5}}});
  // Raising takes 0.3 s and the blow only 0.15 s. The strike is held until 0.6, and Loop leads
  // back to the ready pose at 0.8.
  clips.push_back(Loop("Attack", 0.8f, {{0.0f, ready}, {0.3f, raise}, {0.45f, strike}, {0.6f, strike}}));
  // A gun held out at the player, steady: only the head and the free arm
  // breathe. The shot's cue comes first and the kick only after the bullets
  // have left along the barrel.
  Pose aim = With(Stance(), {{"Spine", {0, 0, 0}}, {"Chest", {0, 2, 0}}, {"Head", {0, 0, 0}}, {"UpperArmR", {-75, -10, 5}},
                             {"LowerArmR", {-5, 0, 0}}, {"HandR", {-10, 0, 0}}, {"UpperArmL", {-70, 35, -5}},
                             {"LowerArmL", {-40, 0, 0}}});
  // The right arm is left untouched, so the gun's line does not waver while aiming.
  Pose aimBreath = With(aim, {{"Head", {-2, 2, 0}}, {"UpperArmL", {-70, 35, -9}}});
  Pose kick = With(aim, {{"Chest", {-5, 2, 0}}, {"UpperArmR", {-90, -10, 5}}, {"LowerArmR", {-15, 0, 0}},
                         {"HandR", {-25, 0, 0}}});
  clips.push_back(Loop("Aim", 1.2f, {{0.0f, aim}, {0.6f, aimBreath}}));
  // Aim is keyed again at 0.24 to hold off the kick, which peaks at 0.3, well after the event at
  // 0.05.
  clips.push_back(Once("Shoot", 0.5f, {{0.0f, aim}, {0.24f, aim}, {0.3f, kick}, {0.5f, aim}},
                       {{0.05f, "", "ShotAvailable"}}));
  return clips;
}

// All clips start from the kneeling pose except Run, which shares the common stride but keeps the
// hands bound.
std::vector<Clip> HostageClips() {
  // On the knees, bound hands in front, shaking a little.
  Pose kneel;
  kneel.Set("Spine", {10, 0, 0})
      .Set("Chest", {8, 0, 0})
      .Set("Head", {10, 0, 0})
      .Set("UpperArmL", {-30, 0, 12})
      .Set("LowerArmL", {-60, -30, 0})
      .Set("UpperArmR", {-30, 0, -12})
      .Set("LowerArmR", {-60, 30, 0})
      .Set("UpperLegL", {-10, 0, -6})
      .Set("LowerLegL", {100, 0, 0})
      .Set("FootL", {40, 0, 0})
      .Set("UpperLegR", {-10, 0, 6})
      .Set("LowerLegR", {100, 0, 0})
      .Set("FootR", {40, 0, 0})
      .Lift({0, -0.42f, -0.08f});
  Pose sway = With(kneel, {{"Head", {14, 12, 0}}, {"Chest", {10, 6, 0}}});
  Pose swayBack = With(kneel, {{"Head", {14, -12, 0}}, {"Chest", {10, -6, 0}}});
  std::vector<Clip> clips;
  // Three evenly spaced keys: centre, one side, the other side. Loop closes at 2.4, so each leg of
  // the sway takes 0.8 s.
  clips.push_back(Loop("Idle", 2.4f, {{0.0f, kneel}, {0.8f, sway}, {1.6f, swayBack}}));
  // Passing the right arm's bound pose as the carrying arm makes RunKeys hold it still through all
  // four keys.
  std::vector<std::pair<float, Pose>> run = RunKeys(0.7f, {-30, 0, -12}, {-60, 30, 0});
  // RunKeys swings the left arm, so it is pinned here to the mirror of the right: {-30, 0, -12}
  // becomes {-30, 0, 12}. This must happen before Loop copies the first key to the end.
  for (auto& key : run) {
    key.second.angles["UpperArmL"] = {-30, 0, 12};
    key.second.angles["LowerArmL"] = {-60, -30, 0};
  }
  clips.push_back(Loop("Run", 0.7f, run));
  clips.push_back(Hit(kneel));
  // Tipping over from the knees: the legs stay folded.
  Clip death = Death(kneel);
  // Death moves the legs as for a standing figure, so their angles are put back to the kneeling
  // ones. The first key is the kneeling pose itself and needs no change.
  for (auto& key : death.keys) {
    if (key.first == 0.0f) continue;
    for (const char* bone : {"UpperLegL", "LowerLegL", "FootL", "UpperLegR", "LowerLegR", "FootR"}) {
      key.second.angles[bone] = Channel(kneel, bone);
    }
  }
  clips.push_back(death);
  return clips;
}

namespace {

// The right arm straight out in front and the hand turned back level, so the
// hand's axes are the body's: a blade held there points where the body faces.
Pose Hold() {
  // The chest is given zero pitch because any lean there would carry on down the arm and tilt the
  // blade.
  Pose p = Stance();
  p.Set("Chest", {0, 0, 0})
      .Set("Head", {6, 0, 0})
      .Set("UpperArmR", {-90, 0, 0})
      .Set("LowerArmR", {0, 0, 0})
      .Set("HandR", {90, 0, 0})
      .Set("UpperArmL", {-40, 0, -15})
      .Set("LowerArmL", {-50, 0, 0});
  return p;
}

}  // namespace

// Works out where the hand is when the arm is straight forward: the shoulder's position plus the
// arm's length along z. It follows from the arm angles in Hold, so the two must change together.
glm::vec3 ThrowerHandHold() {
  // The offsets run down the arm along negative y, hence the minus signs. Offsets of -0.3 and
  // -0.25 would give a length of 0.55.
  const float arm = -Skeleton()[static_cast<size_t>(BoneIndex("LowerArmR"))].offset.y -
                    Skeleton()[static_cast<size_t>(BoneIndex("HandR"))].offset.y;
  return ModelPosition(BoneIndex("UpperArmR")) + glm::vec3(0, 0, arm);
}

// Both clips begin in the hold pose and Throw also ends there, so the hand is back in place for
// the next blade.
std::vector<Clip> ThrowerClips() {
  const Pose hold = Hold();
  // Only the head, the free arm and the hips breathe: the holding arm stays put.
  Pose breath = With(hold, {{"Head", {3, 0, 0}}, {"UpperArmL", {-40, 0, -19}}});
  breath.Lift({0, -0.03f, 0});
  std::vector<Clip> clips;
  clips.push_back(Loop("Idle", 2.0f, {{0.0f, hold}, {1.0f, breath}}));
  // The blade leaves at the tap; the arm whips through and comes back.
  Pose whip = With(hold, {{"Spine", {8, -15, 0}}, {"Chest", {12, -25, 0}}, {"UpperArmR", {-150, 10, 40}},
                          {"LowerArmR", {-60, 0, 0}}, {"HandR", {20, 0, 0}}, {"UpperArmL", {-20, 0, -40}}});
  Pose through = With(hold, {{"Spine", {14, -20, 0}}, {"Chest", {18, -35, 0}}, {"UpperArmR", {-45, -40, 10}},
                             {"LowerArmR", {-10, 0, 0}}, {"HandR", {40, 0, 0}}, {"UpperArmL", {-10, 0, -45}}});
  // The arm whips back within 0.08 s and is through by 0.18, then takes the longest stretch, from
  // 0.28 to 0.5, to return to the hold. No event is attached to this throw.
  clips.push_back(Once("Throw", 0.5f, {{0.0f, hold}, {0.08f, whip}, {0.18f, through}, {0.28f, through}, {0.5f, hold}}));
  return clips;
}

}  // namespace figures
