/*
 * Builds the animation state machines of the player, the two kinds of enemy, the hostage and the
 * thrower as JSON. A builder fills a StateList with states and their transitions, then takes the
 * finished list into a layer beside its any-state transitions. Controller joins the layers with
 * the shared parameter list; the thrower goes round it and declares its one trigger itself.
 * States, parameters and clips are tied together by plain strings that nothing here checks, so a
 * rename has to be made everywhere the string is spelled.
 */
#include "controllers.h"

#include <utility>
#include <vector>

#include "rig.h"

namespace figures {
namespace {

using Json = nlohmann::ordered_json;

// Every parameter the game's animation controllers set, so none is unknown.
Json Parameters(bool player) {
  Json list = Json::array();
  auto add = [&](const char* name, const char* type) { list.push_back({{"name", name}, {"type", type}}); };
  add("Speed", "Float");
  add("RotationSpeed", "Float");
  add("Attack", "Bool");
  add("Targeting", "Bool");
  add("Shot", "Bool");
  add("GunIndex", "Int");
  for (const char* trigger : {"Throw", "ThrowPrepare", "BreakPreparingThrow", "StartJump", "JumpActivate",
                              "JumpDeactivate", "DownSlipActivate", "DownSlipDeactivate", "AirPush", "Death"}) {
    add(trigger, "Trigger");
  }
  // The player never flinches: a flinch would take the katana out of its strike.
  if (!player) add("Hit", "Trigger");
  // PlayerController's any-state transitions test these four; the other figures have no states for
  // them.
  if (player) {
    for (const char* trigger : {"Finish", "Idle", "ShopIdle", "ShopSelect"}) add(trigger, "Trigger");
  }
  return list;
}

// A threshold of zero is left out of the JSON, so "If" and "IfNot" conditions carry only a mode
// and a parameter.
Json When(const char* mode, const char* parameter, float threshold = 0.0f) {
  Json c = {{"mode", mode}, {"parameter", parameter}};
  if (threshold != 0.0f) c["threshold"] = threshold;
  return c;
}

Json To(const char* destination, float fade, Json conditions) {
  return {{"destination", destination}, {"duration", fade}, {"conditions", std::move(conditions)}};
}

// Has an exit time in place of conditions: the state is left by playing on, with no parameter
// involved. The default of 1 stands for the clip's end.
Json AfterClip(const char* destination, float fade, float exitTime = 1.0f) {
  return {{"destination", destination}, {"duration", fade}, {"hasExitTime", true}, {"exitTime", exitTime}};
}

// A trigger from any state, never restarting the state it leads to.
Json OnTrigger(const char* trigger, const char* destination, float fade) {
  Json t = To(destination, fade, Json::array({When("If", trigger)}));
  t["canTransitionToSelf"] = false;
  return t;
}

// Collects one layer's states in the order added, with clip names resolved against a single
// folder.
class StateList {
 public:
  explicit StateList(std::string folder) : folder_(std::move(folder)) {}
  Json& Add(const char* name, const char* clip, bool loop, Json transitions = Json::array()) {
    Json state = {{"name", name}};
    // A null clip leaves the key out altogether, which is how the "Empty" states of the upper
    // layers are made.
    if (clip) state["clip"] = {{"asset", folder_ + "/" + clip}};
    state["loop"] = loop;
    state["transitions"] = std::move(transitions);
    states_.push_back(std::move(state));
    // The reference points into the array, and the next Add may move its elements, so finish any
    // edit before adding another state.
    return states_.back();
  }
  // Moves the states out, so call it once, after the last Add; AddDeath must also have run by
  // then, or its state is missing from the layer.
  Json Take() { return std::move(states_); }

 private:
  std::string folder_;
  Json states_ = Json::array();
};

// Adds the Idle and Run pair, which switch around a Speed of 0.1. Both comparisons are strict, so
// at exactly 0.1 the current state stays.
Json Locomotion(StateList& states, const char* runClip) {
  states.Add("Idle", "Idle", true, Json::array({To("Run", 0.15f, Json::array({When("Greater", "Speed", 0.1f)}))}));
  Json& run = states.Add("Run", runClip, true, Json::array({To("Idle", 0.2f, Json::array({When("Less", "Speed", 0.1f)}))}));
  // Scales the run's playback by Speed to keep the feet in step with the ground: at Speed 4 the
  // factor is 4 * 0.27 = 1.08.
  run["speed"] = kRunCyclePerSpeed;
  run["speedParameter"] = "Speed";
  return run;
}

// Dying ends every other state of the base layer; the body lies still after.
Json AddDeath(StateList& states) {
  // Neither loops nor has transitions of its own, so the clip's last pose is where it ends. The
  // returned transition still has to be put in the layer's any-state list by the caller.
  states.Add("Death", "Death", false);
  return OnTrigger("Death", "Death", 0.1f);
}

// A hit flinches the upper body over everything below; a new hit restarts it.
Json Reaction(const std::string& clipFolder) {
  StateList states(clipFolder);
  states.Add("Empty", nullptr, true);
  states.Add("Hit", "Hit", false, Json::array({AfterClip("Empty", 0.1f)}));
  // Made with To instead of OnTrigger, because OnTrigger's canTransitionToSelf = false would stop
  // a second hit from restarting the flinch.
  Json hit = To("Hit", 0.05f, Json::array({When("If", "Hit")}));
  return {{"name", "Reaction"}, {"defaultState", "Empty"}, {"weight", 1.0f},
          {"mask", Json::array({BonePath(BoneIndex("Spine"))})}, {"states", states.Take()},
          {"anyStateTransitions", Json::array({hit})}};
}

// The flag must agree with the layers: Reaction tests "Hit", which Parameters lists only when
// player is false.
Json Controller(bool player, Json layers) {
  return {{"type", "AnimatorController"}, {"fields", {{"parameters", Parameters(player)}, {"layers", std::move(layers)}}}};
}

}  // namespace

Json PlayerController(const std::string& clipFolder) {
  StateList base(clipFolder);
  // The menu pose has no transitions of its own, so Speed alone never starts the run from here. A
  // trigger has to lead out first: StartJump, for example, plays StartJump, Landing and then Idle,
  // where Speed above 0.1 gives Run.
  base.Add("MenuIdle", "MenuIdle", true);
  Locomotion(base, "Run");
  base.Add("StartJump", "StartJump", false, Json::array({AfterClip("Landing", 0.05f)}));
  base.Add("Landing", "Landing", false, Json::array({AfterClip("Idle", 0.15f)}));
  // Loops for as long as the player is in the air; JumpDeactivate ends it through JumpLand, which
  // goes on to Run, and Run drops to Idle if Speed is below 0.1.
  base.Add("Jump", "Jump", true);
  base.Add("JumpLand", "JumpLand", false, Json::array({AfterClip("Run", 0.1f)}));
  base.Add("Slide", "Slide", true);
  base.Add("ShopIdle", "ShopIdle", true);
  base.Add("ShopSelect", "ShopSelect", false, Json::array({AfterClip("ShopIdle", 0.15f)}));
  base.Add("Finish", "Finish", false);
  // Holds the wind-up in a loop until Throw releases it or BreakPreparingThrow returns to Idle.
  base.Add("ThrowPrepare", "ThrowPrepare", true);
  base.Add("Throw", "Throw", false, Json::array({AfterClip("Idle", 0.15f)}));
  base.Add("AirPush", "AirPush", false, Json::array({AfterClip("Idle", 0.15f)}));
  Json death = AddDeath(base);
  // Trigger and state names differ in places: the "Idle" trigger leads to MenuIdle, while the
  // state called Idle is reached by BreakPreparingThrow.
  Json any = Json::array({death, OnTrigger("ThrowPrepare", "ThrowPrepare", 0.15f), OnTrigger("Throw", "Throw", 0.05f),
                          OnTrigger("BreakPreparingThrow", "Idle", 0.2f), OnTrigger("AirPush", "AirPush", 0.05f),
                          OnTrigger("StartJump", "StartJump", 0.1f), OnTrigger("JumpActivate", "Jump", 0.1f),
                          OnTrigger("JumpDeactivate", "JumpLand", 0.05f), OnTrigger("DownSlipActivate", "Slide", 0.1f),
                          OnTrigger("DownSlipDeactivate", "Run", 0.15f), OnTrigger("Finish", "Finish", 0.2f),
                          OnTrigger("ShopIdle", "ShopIdle", 0.2f), OnTrigger("ShopSelect", "ShopSelect", 0.1f),
                          OnTrigger("Idle", "MenuIdle", 0.2f)});
  Json baseLayer = {{"name", "Base"}, {"defaultState", "MenuIdle"}, {"states", base.Take()}, {"anyStateTransitions", any}};

  // Strikes play over the upper body, so the legs keep running.
  StateList strikes(clipFolder);
  // Attack is a Bool, so while it stays set each finished strike returns to Empty and starts the
  // next one.
  strikes.Add("Empty", nullptr, true, Json::array({To("DefaultAttack", 0.05f, Json::array({When("If", "Attack")}))}));
  strikes.Add("DefaultAttack", "DefaultAttack", false, Json::array({AfterClip("Empty", 0.1f)}));
  Json attackLayer = {{"name", "Attack"}, {"defaultState", "Empty"}, {"weight", 1.0f},
                      {"mask", Json::array({BonePath(BoneIndex("Spine"))})}, {"states", strikes.Take()}};
  return Controller(true, Json::array({baseLayer, attackLayer}));
}

namespace {

// Shared by both kinds of enemy, which differ only in the clip played while targeting.
Json Enemy(const std::string& clipFolder, const char* targetingClip) {
  StateList base(clipFolder);
  Locomotion(base, "Run");
  Json death = AddDeath(base);
  Json baseLayer = {{"name", "Base"}, {"defaultState", "Idle"}, {"states", base.Take()},
                    {"anyStateTransitions", Json::array({death})}};

  // Once it sees the player the weapon comes up; a blade strikes while in
  // reach, a gun shoots while its weapon asks for the shot.
  StateList combat(clipFolder);
  combat.Add("Empty", nullptr, true, Json::array({To("Targeting", 0.2f, Json::array({When("If", "Targeting")}))}));
  // The hub of the layer: Attack and Shot are entered only from here and come back only here. If
  // Targeting and Attack clear together, the weapon passes through this state before it lowers to
  // Empty.
  combat.Add("Targeting", targetingClip, true,
             Json::array({To("Attack", 0.1f, Json::array({When("If", "Attack")})),
                          To("Shot", 0.05f, Json::array({When("If", "Shot")})),
                          To("Empty", 0.25f, Json::array({When("IfNot", "Targeting")}))}));
  combat.Add("Attack", "Attack", true, Json::array({To("Targeting", 0.15f, Json::array({When("IfNot", "Attack")}))}));
  // Plays once and waits for Shot to clear, so a Shot held true shows one shot; the next needs it
  // cleared and set again.
  combat.Add("Shot", "Shoot", false, Json::array({To("Targeting", 0.15f, Json::array({When("IfNot", "Shot")}))}));
  Json combatLayer = {{"name", "Combat"}, {"defaultState", "Empty"}, {"weight", 1.0f},
                      {"mask", Json::array({BonePath(BoneIndex("Spine"))})}, {"states", combat.Take()}};
  // Reaction goes last so that a flinch lies over the combat pose as well as the run.
  return Controller(false, Json::array({baseLayer, combatLayer, Reaction(clipFolder)}));
}

}  // namespace

// A swordsman raises the blade in both hands; a gunman holds the gun out.
Json EnemyController(const std::string& clipFolder) { return Enemy(clipFolder, "Targeting"); }
Json GunEnemyController(const std::string& clipFolder) { return Enemy(clipFolder, "Aim"); }

// An enemy without the combat layer. It still gets the full non-player parameter list, so setting
// "Targeting" or "Attack" on it finds a known name.
Json HostageController(const std::string& clipFolder) {
  StateList base(clipFolder);
  Locomotion(base, "Run");
  Json death = AddDeath(base);
  Json baseLayer = {{"name", "Base"}, {"defaultState", "Idle"}, {"states", base.Take()},
                    {"anyStateTransitions", Json::array({death})}};
  return Controller(false, Json::array({baseLayer, Reaction(clipFolder)}));
}

Json ThrowerController(const std::string& clipFolder) {
  StateList base(clipFolder);
  base.Add("Idle", "Idle", true);
  base.Add("Throw", "Throw", false, Json::array({AfterClip("Idle", 0.1f)}));
  // A new throw restarts the clip: every tap shows its swing.
  Json throwAgain = To("Throw", 0.05f, Json::array({When("If", "Throw")}));
  Json layer = {{"name", "Base"}, {"defaultState", "Idle"}, {"states", base.Take()},
                {"anyStateTransitions", Json::array({throwAgain})}};
  // The extra pair of braces makes this an array holding one object; with one pair fewer it would
  // hold two separate name and value pairs.
  Json parameters = Json::array({{{"name", "Throw"}, {"type", "Trigger"}}});
  return {{"type", "AnimatorController"}, {"fields", {{"parameters", parameters}, {"layers", Json::array({layer})}}}};
}

}  // namespace figures
