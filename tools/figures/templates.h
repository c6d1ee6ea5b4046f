#pragma once
// The character templates: the figure's objects, bones, bodies, weapons and
// the game components that run it.
#include <string>

#include <nlohmann/json.hpp>

#include "rig.h"

namespace figures {

struct Paths {
  std::string mesh;        // Meshes/Characters/<look>
  std::string material;    // the figures' shared material
  std::string controller;  // the animator controller
  std::string clips;       // folder of the character's clips
};

nlohmann::ordered_json PlayerTemplate(const Look& look, const Paths& paths);
nlohmann::ordered_json EnemyTemplate(const Look& look, const Paths& paths);
// The enemy with the pistol in its hand instead of the katana.
nlohmann::ordered_json GunEnemyTemplate(const Look& look, const Paths& paths);
nlohmann::ordered_json HostageTemplate(const Look& look, const Paths& paths);
// The stand-still thrower of the throwing stage, in the player's look.
nlohmann::ordered_json ThrowerTemplate(const Look& look, const Paths& paths);

// Shared by the templates' weapons.
inline constexpr const char* kThrowerBladeTemplate = "Prefabs/Stages/ThrowerBlade";
inline constexpr const char* kFlightSlicerBladeTemplate = "Prefabs/Stages/FlightSlicerBlade";
inline constexpr const char* kPistolTemplate = "Prefabs/Weapons/Pistol";
inline constexpr const char* kKatanaMesh = "Meshes/Characters/Katana";
inline constexpr const char* kWeaponCircleMesh = "Meshes/Characters/WeaponCircle";
inline constexpr const char* kWeaponCircleMaterial = "Materials/Characters/WeaponCircle";
inline constexpr const char* kMarkerMaterial = "Materials/Characters/Marker";
inline constexpr const char* kAlertMesh = "Meshes/Characters/AlertMarker";
inline constexpr const char* kFindMesh = "Meshes/Characters/FindMarker";

}  // namespace figures
