#pragma once
// Builds one level document section by section along its run, the way the
// hand-authored levels are laid out: the run goes along +z between two walls,
// the player jumps in from a pad behind z = 0, and the level root carries the
// controllers every level has (camera, start, targets, the three stages).
// Each section lays the ground under it and moves the cursor on; things placed
// in a section take z from the section's start and stand on the current ground.
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "level_json.h"
#include "level_look.h"

namespace levels {

enum class Patrol { None = 0, Loop = 1, FacingOnly = 2, Rewind = 3 };
enum class Shot { Pistol, Buckshot, Homing };
enum class Card { Red = 1, Green = 2, Blue = 3 };

struct Walk {
  Patrol type = Patrol::None;
  std::vector<glm::vec2> points;  // (x, z offset from the enemy's section start)
  float waitDelay = 1.0f;
};

class LevelBuilder {
 public:
  static constexpr float kHalfWidth = 5.0f;  // metres from the middle to a wall's face

  LevelBuilder(std::string name, const LevelLook& look);

  // Sections. Each returns the z its stretch starts at.
  float Ground(float length);
  // A gap with a kill zone at its bottom, crossed by a jump pad laid on the
  // ground before it; the run goes on `length` + 2.5 metres further.
  float Pit(float length = 8.0f);
  // A ramp the player slides down to ground `drop` metres lower.
  float SlideDown(float drop = 3.0f, float length = 8.0f);
  // A stretch whose left lane is a pit spanned by a falling platform; the run
  // goes on along the right lane.
  float SideLanePlatform(float length = 3.0f);

  // The special stages, each from its arena template: its trigger near the
  // section's start and its enemies further on.
  float ThrowingStage(float length = 24.0f);
  float FlightSlicerStage(float length = 30.0f);
  float SlicingStage(float length = 12.0f);

  // Things placed at (x, z) with z the offset into the section starting at `from`.
  void Coins(float from, glm::vec2 first, int count, glm::vec2 step = {0.0f, 2.0f});
  void Katana(const std::string& name, float from, glm::vec2 at, float yaw, const Walk& walk = {});
  void Gunman(const std::string& name, float from, glm::vec2 at, float yaw, Shot shot = Shot::Pistol, const Walk& walk = {});
  void Hostage(const std::string& name, float from, glm::vec2 at, float yaw);
  void KeyCard(Card card, float from, glm::vec2 at);
  // A door across the run; it opens for the cards asked for.
  void Door(float from, float z, std::initializer_list<std::pair<Card, int>> conditions);
  void Checkpoint(float from, float z);
  // A hatch in the floor that kills whoever steps on it.
  void KillZone(float from, glm::vec2 at, glm::vec2 size);
  // A copy of Prefabs/Traps/<prefab> standing on the ground (`lift` above it).
  void Trap(const std::string& prefab, const std::string& name, float from, glm::vec2 at, float yaw = 0.0f,
            float lift = 0.0f);
  // A crate, barrel stack or other solid prop on the ground.
  void Prop(const std::string& name, float from, glm::vec2 at, glm::vec3 size);

  // The finish line a little further on, the ground past it, and the document.
  Json Finish();

  float Cursor() const { return _z; }
  float GroundY() const { return _y; }

 private:
  int NextId() { return _nextId++; }
  void AddEnvironment(Json box) { _environment.push_back(std::move(box)); }
  void Strip(const std::string& name, float from, float length, float top, float wallBottom);
  void Walls(const std::string& suffix, float from, float length, float bottom, float top);
  std::vector<Json> PatrolRefs(const std::string& name, float from, const Walk& walk);
  Json Enemy(const std::string& prefab, const std::string& name, float from, glm::vec2 at, float yaw,
             const Walk& walk);
  Json Spline(glm::vec3 origin, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float speed);
  // A volume that kills whoever enters it.
  Json DeathZone(const std::string& name, glm::vec3 centre, glm::vec3 size);
  // The death volume filling a pit, centred at (x, z) world.
  void PitZone(const std::string& name, glm::vec2 at, glm::vec2 size);
  Json Arena(const std::string& prefab, float from, float offset);
  Json Root();

  std::string _name;
  const LevelLook& _look;
  float _z = -6.0f;  // the ground reaches behind the start pad
  float _y = 0.0f;   // the current ground's top
  int _nextId = 100;
  int _stripCount = 0;
  int _coinCount = 0;
  bool _hasThrowingStage = false;
  bool _hasFlightSlicerStage = false;
  int _slicingArena = 0;  // the arena whose controller the level hands the slicing strike to
  std::vector<Json> _environment;
  std::vector<Json> _patrolPoints;
  std::vector<Json> _characters;
  std::vector<Json> _triggers;
};

}  // namespace levels
