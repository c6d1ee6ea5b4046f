// The content checker against the shipped assets (clean) and against a small
// clean fixture broken one rule at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content_checker.h"
#include "support/test_world.h"

namespace {

using Json = nlohmann::json;

// Puts each violation on its own line, so a failing expectation prints the whole list rather than
// only a count.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(ContentCheck, ShippedContentIsClean) {
  // Runs over the real assets folder, so an edit to any shipped asset that breaks a rule fails
  // here without a change to this code.
  const auto violations = content_check::CheckContent(testing_support::TestWorld::AssetsDir());
  EXPECT_TRUE(violations.empty()) << Joined(violations);
}

// A body: a root collider the mover names, one bone with its collision entity.
Json Character(const std::string& name, const std::string& characterClass, const std::string& mover, int layer,
               int boneLayer) {
  // CLASS and MOVER are placeholders that the patch below swaps by position: /components/2 is the
  // character and /components/3 its mover. The test cases use the same positions (1 is the health,
  // 3 the mover, children[0] the bone with its collider at 0 and collision entity at 1), so
  // reordering this text means updating the patch and the cases too. The ids let the components
  // refer to one another: character 3 points to health 2 and mover 4, and both point back to 3.
  return Json::parse(R"({
    "components": [
      {"type": "CapsuleCollider", "id": 1},
      {"type": "HealthComponent", "id": 2, "fields": {"_character": {"ref": 3}}},
      {"type": "CLASS", "id": 3, "fields": {"_healthComponent": {"ref": 2}, "_movementController": {"ref": 4}}},
      {"type": "MOVER", "id": 4, "fields": {"_character": {"ref": 3}, "_mainCollider": {"ref": 1}, "_speed": 3}}
    ],
    "children": [{"name": "Hips", "id": 5, "components": [
      {"type": "BoxCollider"}, {"type": "CollisionEntity", "fields": {"_canSendCollisions": true}}]}]
  })")
      .patch(Json::array({{{"op", "replace"}, {"path", "/components/2/type"}, {"value", characterClass}},
                          {{"op", "replace"}, {"path", "/components/3/type"}, {"value", mover}},
                          {{"op", "add"}, {"path", "/name"}, {"value", name}},
                          {{"op", "add"}, {"path", "/layer"}, {"value", layer}},
                          {{"op", "add"}, {"path", "/children/0/layer"}, {"value", boneLayer}}}));
}

Json Enemy() {
  // Layer 11 is "EnemyCharacter" and 8 is "EnemyRagdoll", as the messages expected in the case
  // table show; the player's bones go on 9, "PlayerRagdoll".
  Json enemy = Character("Enemy", "EnemyCharacter", "MovementControllerEnemy", 11, 8);
  // Must stay at or below the patrol's _moveAccuracy of 0.1 set next. A mover that stops 0.05 from
  // its target is then already near enough for the point to count as reached; one case lowers the
  // accuracy to 0.01 to break this.
  enemy["components"][3]["fields"]["_minDistanceToTarget"] = 0.05;
  // Lands at index 4, right after the four components of Character, and a case edits it there.
  // With _type 0 the patrol passes without any points, while _type 1 needs _patrolTargets.
  enemy["components"].push_back(
      {{"type", "CustomPatrol"}, {"fields", {{"_type", 0}, {"_character", {{"ref", 3}}}, {"_moveAccuracy", 0.1}}}});
  return enemy;
}

// An enemy with a gun and a 12 m sight cone that follows its hips.
Json GunEnemy() {
  // Starts from the plain enemy, so the ids 1 to 5 are taken and the damage controller added below
  // gets 6. The vision cone then refers to that 6 and to 5, the hips.
  Json enemy = Enemy();
  enemy["name"] = "GunEnemy";
  // The 12.0 here is the sight distance that the two gunman cases expect to read back in their
  // messages.
  enemy["components"].push_back(
      {{"type", "AutoDamageController"}, {"id", 6}, {"fields", {{"_character", {{"ref", 3}}}, {"_distanceToAttack", 12.0}}}});
  enemy["children"].push_back({{"name", "Gun"}, {"components", {{{"type", "GunBase"}}}}});
  // nlohmann reads a brace list as an object when every element is a pair starting with a string,
  // and as an array otherwise. The extra braces around the component therefore keep "components"
  // an array of one object; dropping a pair changes the shape of the JSON without a compile error.
  enemy["children"].push_back(
      {{"name", "VisionCone"},
       {"components", {{{"type", "CustomEnemyVision"},
                        {"fields", {{"_damageController", {{"ref", 6}}}, {"_target", {{"ref", 5}}}, {"_positionOffset", {0, -0.9, 0}}}}}}}});
  return enemy;
}

// Builds a volume with its collider at components[0] and the trigger behaviour at components[1];
// the cases reach for isTrigger in the first and for _shouldDisableAfterTrigger in the second.
Json Trigger(const std::string& name, const std::string& kind, bool disable, Json fields = Json::object()) {
  // The fields were passed by value, so this adds to the function's own copy and the caller's
  // object stays as it was.
  fields["_shouldDisableAfterTrigger"] = disable;
  return {{"name", name}, {"layer", 2},
          {"components", {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}}, {{"type", kind}, {"fields", fields}}}}};
}

// The smallest level that keeps all the rules checked here. Each part the root component names by
// ref exists under that id, and each stage controller points back to the root, id 1. New objects
// need ids not used yet: 1, 10 to 17, 20 to 22 and 30 are taken.
Json Level() {
  // The gunman stands at z 60, far beyond his 12 m from the stage placed further down at z 5.
  // Route is an empty object that nothing refers to until the patrol case uses it as a walking
  // target.
  Json level = Json::parse(R"({
    "name": "Level", "id": 1,
    "components": [{"type": "LevelThirdPerson", "fields": {
      "_cameraController": {"ref": 10}, "_finalPoint": {"ref": 11}, "_flightSlicerController": {"ref": 12},
      "_characterSlicingLevelController": {"ref": 13}, "_vantrelLevelController": {"ref": 14},
      "_levelStartController": {"ref": 15}, "_targetsController": {"ref": 16}, "_ingameSpawnObjectsRoot": {"ref": 17},
      "_playerTemplate": {"template": "Prefabs/Player"}}}],
    "children": [
      {"name": "Ground", "components": [{"type": "BoxCollider"}]},
      {"name": "Camera", "components": [{"type": "CameraController", "id": 10, "fields": {"cameraInfos": [
        {"Type": "ThirdPersonCamera"}, {"Type": "FinishCamera"}]}}]},
      {"name": "FinalPoint", "id": 11},
      {"name": "Stages", "components": [
        {"type": "FlightSlicerLevelController", "id": 12, "fields": {"_level": {"ref": 1}}},
        {"type": "CharacterSlicingLevelController", "id": 13, "fields": {"_level": {"ref": 1}}},
        {"type": "VantrelLevelController", "id": 14, "fields": {"_level": {"ref": 1}}}]},
      {"name": "Start", "components": [{"type": "LevelStartController", "id": 15, "fields": {
        "_level": {"ref": 1}, "_jumpTime": 0.8,
        "_startBezierSettings": {"Point1": {"ref": 20}, "Point2": {"ref": 21}, "Point3": {"ref": 22}, "Amount": 10}}}],
       "children": [{"name": "P1", "id": 20}, {"name": "P2", "id": 21}, {"name": "P3", "id": 22}]},
      {"name": "Targets", "components": [{"type": "LevelTargetsController", "id": 16, "fields": {"_level": {"ref": 1}}}]},
      {"name": "Spawned", "id": 17},
      {"name": "Route", "id": 30},
      {"template": "Prefabs/Enemy", "name": "Guard"},
      {"template": "Prefabs/GunEnemy", "name": "Gunman", "transform": {"position": [0, 0, 60]}}
    ]})");
  // One card of type 1, exactly what the door below asks for. Raising the door's Count to 2 is
  // enough to make it impossible to open.
  level["children"].push_back(Trigger("Card", "PickUpKeyCardTrigger", true, {{"_keyCardType", 1}}));
  // The door is the one trigger here that passes false: a player who comes without the card must
  // be able to try again. The others are used up by their first contact.
  level["children"].push_back(
      Trigger("Door", "KeyCardDoorTrigger", false, {{"_openConditions", {{{"Type", 1}, {"Count", 1}}}}}));
  level["children"].push_back(Trigger("Coin", "CoinTrigger", true));
  level["children"].push_back(Trigger("Finish", "FinishTrigger", true));
  // A flight-slicer stage beside the katana guard, out of the gunman's sight.
  level["children"].push_back(Trigger("Flight", "FlightSlicerLaunchTrigger", true));
  // back() is the Flight trigger only because it was pushed just above, so nothing may be inserted
  // between the two statements. The guard at the origin is just 5 m away but carries no gun, so
  // the sight rule leaves him alone.
  level["children"].back()["transform"] = {{"position", {0, 1, 5}}};
  level["children"].push_back(Trigger("Throw", "VantrelTrigger", true));
  return level;
}

// Holds a whole set of content in memory. The members are built anew for every Fixture, so a case
// can edit one freely without touching the next; Check then writes them out and runs the checker
// on the files.
struct Fixture {
  Json level = Level();
  Json enemy = Enemy();
  Json gunEnemy = GunEnemy();
  Json player = Character("Player", "PlayerCharacterThirdPerson", "MovementControllerThirdPerson", 10, 9);
  // Asks for "FinishCamera" by name, which is why the level's camera table needs that entry as
  // well as the third-person one.
  Json winCamera = Json::parse(R"({"name": "LevelsManager",
    "components": [{"type": "LevelsManager", "fields": {"_winCameraType": "FinishCamera"}}]})");
  // Kept as raw text rather than Json so that a case can also write something that does not parse,
  // such as a lone "{".
  std::vector<std::pair<std::string, std::string>> extraFiles;  // resource path, text

  // The folder is a local that lives until the checker has returned its list; the violations are
  // strings of their own and outlast it.
  std::vector<std::string> Check() const {
    testing_support::TempFolder folder;
    const auto write = [&](const std::string& path, const std::string& text) {
      // Resource paths carry no extension: "Prefabs/Enemy" becomes Resources/Prefabs/Enemy.json,
      // the same name a "template" entry uses to refer to it.
      const std::filesystem::path file = std::filesystem::path(folder.Path()) / "Resources" / (path + ".json");
      std::filesystem::create_directories(file.parent_path());
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before the checker opens the file.
      std::ofstream(file, std::ios::binary) << text;
    };
    write("Levels/Level", level.dump());
    write("Prefabs/Enemy", enemy.dump());
    write("Prefabs/GunEnemy", gunEnemy.dump());
    write("Prefabs/Player", player.dump());
    write("Prefabs/LevelsManager", winCamera.dump());
    // Written last, so an extra file with the path of a standard one would replace it.
    for (const auto& [path, text] : extraFiles) write(path, text);
    return content_check::CheckContent(folder.Path());
  }
};

// The baseline for the table below: a case can only expect its own message and no other if the
// unbroken fixture reports nothing.
TEST(ContentCheck, CleanFixturePasses) {
  const auto violations = Fixture().Check();
  EXPECT_TRUE(violations.empty()) << Joined(violations);
}

// Returns a reference into the document, so edits through it change the fixture itself. It looks
// at direct children only and throws for an unknown name, so a renamed object fails the test
// instead of leaving a case that breaks nothing. Adding to the same children array may invalidate
// the reference.
Json& Child(Json& parent, const std::string& name) {
  for (Json& child : parent["children"]) {
    if (child.value("name", "") == name) return child;
  }
  throw std::runtime_error("no child " + name);
}

// Each case takes a clean fixture, breaks one thing and names the line it expects: the file, the
// object's path within it and a part of the message.
TEST(ContentCheck, EachBrokenRuleIsOneLineNamingFileAndObject) {
  struct Case {
    const char* rule;
    // Gets the case's own fixture by reference, before any file is written.
    std::function<void(Fixture&)> breakIt;
    const char* file;
    // The path of names from the root, such as "Level/Camera"; "(load)" for content that fails
    // while loading; for location settings, the location's name or the field's.
    const char* object;
    const char* message;
  };
  const Case cases[] = {
      {"a field that does not load", [](Fixture& f) { Child(f.level, "Start")["components"][0]["fields"]["_jumpTime"] = "soon"; },
       "Levels/Level.json", "(load)", "_jumpTime"},
      {"a reference that does not resolve", [](Fixture& f) { Child(f.level, "Camera")["components"][0]["fields"]["defaultTarget"] = {{"ref", 99}}; },
       "Levels/Level.json", "(load)", "defaultTarget"},
      {"an asset that is missing",
       [](Fixture& f) {
         // Index 2 is the VantrelLevelController, third of the components on Stages.
         Child(f.level, "Stages")["components"][2]["fields"]["_vantrelPlayerTemplate"] = {{"template", "Prefabs/Nobody"}};
       },
       "Levels/Level.json", "(load)", "Prefabs/Nobody"},
      {"a file that is not JSON", [](Fixture& f) { f.extraFiles.push_back({"Prefabs/Broken", "{"}); },
       "Prefabs/Broken.json", "(load)", "not valid JSON"},
      {"Local subclass on a wrongly named object",
       [](Fixture& f) { f.extraFiles.push_back({"Prefabs/States", R"({"components": [{"type": "LocalGameStateManager"}]})"}); },
       "Prefabs/States.json", "States", "LocalGameStateManager sits on an object not named GameStateManager"},
      {"base class where the Local subclass belongs",
       [](Fixture& f) {
         // The reverse of the case before: here the object's name is right and the component is
         // the wrong one.
         f.extraFiles.push_back({"Prefabs/GameStateManager", R"({"components": [{"type": "GameStateManager"}]})"});
       },
       "Prefabs/GameStateManager.json", "GameStateManager", "carries GameStateManager instead of LocalGameStateManager"},
      {"camera table without a requested type",
       [](Fixture& f) { Child(f.level, "Camera")["components"][0]["fields"]["cameraInfos"].erase(1); },
       "Levels/Level.json", "Level/Camera", "camera table has no \"FinishCamera\""},
      {"a level part that is missing", [](Fixture& f) { f.level["components"][0]["fields"].erase("_targetsController"); },
       "Levels/Level.json", "Level", "_targetsController is not set"},
      {"a stage seam of another level",
       [](Fixture& f) { Child(f.level, "Stages")["components"][2]["fields"]["_level"] = nullptr; },
       "Levels/Level.json", "Level/Stages", "VantrelLevelController._level is not its level"},
      {"a start curve without its control point",
       [](Fixture& f) { Child(f.level, "Start")["components"][0]["fields"]["_startBezierSettings"].erase("Point2"); },
       "Levels/Level.json", "Level/Start", "start curve Point2 is not set"},
      {"a door asking for cards the level lacks",
       [](Fixture& f) { Child(f.level, "Door")["components"][1]["fields"]["_openConditions"][0]["Count"] = 2; },
       "Levels/Level.json", "Level/Door", "asks for 2 cards of type 1, the level has 1"},
      {"health off the root",
       [](Fixture& f) {
         // Moves the health to the bone but keeps its id 2, so the character's reference still
         // resolves and only the rule about the root is broken, not loading.
         f.enemy["components"].erase(1);
         f.enemy["children"][0]["components"].push_back({{"type", "HealthComponent"}, {"id", 2}});
       },
       "Prefabs/Enemy.json", "Enemy", "_healthComponent is not on the character's root"},
      {"a bone collider without a collision entity", [](Fixture& f) { f.player["children"][0]["components"].erase(1); },
       "Prefabs/Player.json", "Player/Hips", "body collider has no CollisionEntity"},
      {"an enemy off its layer", [](Fixture& f) { f.enemy["layer"] = 0; },
       "Prefabs/Enemy.json", "Enemy", "the enemy is on \"Default\", not \"EnemyCharacter\""},
      {"a bone off the ragdoll layer", [](Fixture& f) { f.player["children"][0]["layer"] = 8; },
       "Prefabs/Player.json", "Player/Hips", "the body collider is on \"EnemyRagdoll\", not \"PlayerRagdoll\""},
      {"ground off the Default layer", [](Fixture& f) { Child(f.level, "Ground")["layer"] = 11; },
       "Levels/Level.json", "Level/Ground", "the level's solid collider is on \"EnemyCharacter\", not \"Default\""},
      {"a pick-up that stays armed",
       [](Fixture& f) { Child(f.level, "Coin")["components"][1]["fields"]["_shouldDisableAfterTrigger"] = false; },
       "Levels/Level.json", "Level/Coin", "CoinTrigger must switch off after use"},
      {"a card door that switches off",
       [](Fixture& f) { Child(f.level, "Door")["components"][1]["fields"]["_shouldDisableAfterTrigger"] = true; },
       "Levels/Level.json", "Level/Door", "KeyCardDoorTrigger must stay armed after a failed try"},
      {"a stage trigger that stays armed",
       [](Fixture& f) { Child(f.level, "Flight")["components"][1]["fields"]["_shouldDisableAfterTrigger"] = false; },
       "Levels/Level.json", "Level/Flight", "FlightSlicerLaunchTrigger must switch off after use"},
      {"a throwing-stage trigger that stays armed",
       [](Fixture& f) { Child(f.level, "Throw")["components"][1]["fields"]["_shouldDisableAfterTrigger"] = false; },
       "Levels/Level.json", "Level/Throw", "VantrelTrigger must switch off after use"},
      {"a gunman standing in sight of a flight-slicer stage",
       // 11.5 m from the volume grown by the player's 1 m body diameter.
       [](Fixture& f) { Child(f.level, "Gunman")["transform"]["position"] = {11, 0, 13}; },
       "Levels/Level.json", "Level/Gunman", "gun enemy comes within its 12.0 m sight of the flight-slicer stage at Level/Flight (11.5 m away)"},
      {"a gunman whose patrol crosses a flight-slicer stage",
       // Both ends of the walk are far; the leg between them runs through the stage.
       [](Fixture& f) {
         // The gunman walks from z 60 to z -60 along x 0, straight through the stage at (0, 1, 5),
         // hence the 0.0 m in the message.
         Child(f.level, "Route")["transform"] = {{"position", {0, 0, -60}}};
         // An override changes this placed copy alone, so the violation is named at Level/Gunman
         // in the level's file and not in the GunEnemy prefab. Ref 30 is the Route object moved
         // above.
         Child(f.level, "Gunman")["overrides"] = {
             {{"component", "CustomPatrol"}, {"fields", {{"_type", 1}, {"_patrolTargets", {{{"ref", 30}}}}}}}};
       },
       "Levels/Level.json", "Level/Gunman", "gun enemy comes within its 12.0 m sight of the flight-slicer stage at Level/Flight (0.0 m away)"},
      {"a trigger volume that is solid",
       [](Fixture& f) { Child(f.level, "Finish")["components"][0]["fields"]["isTrigger"] = false; },
       "Levels/Level.json", "Level/Finish", "FinishTrigger's collider is not a trigger volume"},
      {"a trigger volume on the ground's layer", [](Fixture& f) { Child(f.level, "Finish")["layer"] = 0; },
       "Levels/Level.json", "Level/Finish", "FinishTrigger's volume is on \"Default\""},
      {"a patrol that never reaches its points",
       [](Fixture& f) { f.enemy["components"][4]["fields"]["_moveAccuracy"] = 0.01; },
       "Prefabs/Enemy.json", "Enemy", "_moveAccuracy 0.010000 is below the mover's _minDistanceToTarget 0.050000"},
      {"a patrol route without points",
       [](Fixture& f) {
         // Switches the guard to the route type while giving no _patrolTargets.
         Child(f.level, "Guard")["overrides"] = {{{"component", "CustomPatrol"}, {"fields", {{"_type", 1}}}}};
       },
       "Levels/Level.json", "Level/Guard", "the patrol route has no points"},
      {"a location without levels",
       [](Fixture& f) {
         // The location sits in the regular list, so the rule that asks for at least one regular
         // location is met and only the lack of levels is reported.
         f.extraFiles.push_back({"Data/Locations", R"({"type": "LocationsSettings", "fields": {"_locationInfos": [
           {"LocationName": "Empty"}]}})"});
       },
       "Data/Locations.json", "Empty", "the location has no levels"},
      {"a location level that is no level",
       [](Fixture& f) {
         // Prefabs/Enemy is a file of the fixture, so the template itself loads; what it lacks is
         // a level component.
         f.extraFiles.push_back({"Data/Locations", R"({"type": "LocationsSettings", "fields": {"_locationInfos": [
           {"LocationName": "Dock", "LocationLevels": [{"LevelTemplate": {"template": "Prefabs/Enemy"}}]}]}})"});
       },
       "Data/Locations.json", "Dock", "Prefabs/Enemy has no level component on its root"},
      {"no regular location",
       [](Fixture& f) {
         // The tutorial location is valid and has a real level, which shows that tutorial entries
         // do not count as regular ones.
         f.extraFiles.push_back({"Data/Locations", R"({"type": "LocationsSettings", "fields": {"_tutorialLocationInfos": [
           {"LocationName": "Dojo", "LocationLevels": [{"LevelTemplate": {"template": "Levels/Level"}}]}]}})"});
       },
       "Data/Locations.json", "_locationInfos", "no regular location to cycle through"},
      {"a negative speed", [](Fixture& f) { f.player["components"][3]["fields"]["_speed"] = -2; },
       "Prefabs/Player.json", "Player", "MovementControllerThirdPerson._speed is a negative speed"},
  };
  for (const Case& c : cases) {
    Fixture fixture;
    c.breakIt(fixture);
    const auto violations = fixture.Check();
    // An ASSERT leaves the whole test, so the cases after this one do not run; the EXPECTs below
    // let the loop go on.
    ASSERT_FALSE(violations.empty()) << c.rule;
    // For example "Resources/Levels/Level.json: Level/Camera: ". The closing ": " makes the object
    // match in full, so a case expecting "Level" is not met by a line about "Level/Camera".
    const std::string where = std::string("Resources/") + c.file + ": " + c.object + ": ";
    bool found = false;
    for (const std::string& line : violations) {
      // Place and message must be on the same line; finding them on two different lines does not
      // count.
      found = found || (line.starts_with(where) && line.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << c.rule << ": expected \"" << where << "..." << c.message << "\" in\n" << Joined(violations);
    // Nothing else is reported; a fault in a placed template also shows where it is placed.
    for (const std::string& line : violations) {
      // Compares the message only, not the place, so the same violation may appear under both the
      // prefab and the level that places it.
      EXPECT_NE(line.find(c.message), std::string::npos) << c.rule << ": unexpected\n" << line;
    }
  }
}

}  // namespace
