/*
 * Holds the tables of locations, with their looks and level lists, and turns them into settings
 * and material documents. Each look function starts from LevelLook's defaults and overrides what
 * differs; the table functions pair a look with its levels. LocationsSettingsDocument runs both
 * tables through LocationDocument, keeping the rows in table order. A recipe is only stored here,
 * so a level without one is listed like the others.
 */
#include "locations.h"

#include "recipes.h"

namespace levels {
namespace {

Json Colour(glm::vec4 c) { return Json::array({c.r, c.g, c.b, c.a}); }

// LocationDocument asks for a name only when there is fog, so None just falls out of the switch to
// the final return. There is no default case, which lets a compiler warn here when FogKind gains a
// value.
const char* FogModeName(FogKind kind) {
  switch (kind) {
    case FogKind::Linear: return "Linear";
    case FogKind::Exponential: return "Exponential";
    case FogKind::ExponentialSquared: return "ExponentialSquared";
    case FogKind::None: break;
  }
  return "Linear";
}

// With writesMaterials off, the four part colours stay at their defaults, and the fog stays None.
LevelLook Dojo() {
  LevelLook look;
  look.location = "Dojo";
  look.skyTop = {0.98f, 0.62f, 0.38f, 1};
  look.skyHorizon = {1.0f, 0.88f, 0.7f, 1};
  look.skyBottom = {0.8f, 0.66f, 0.52f, 1};
  look.environment = {0.62f, 0.56f, 0.5f, 1};
  look.keyLightRotation = {50, -35, 0};
  look.keyLightColour = {1.0f, 0.88f, 0.74f};
  look.keyLightIntensity = 0.85f;
  look.writesMaterials = false;
  return look;
}

// Bright day: a clear blue sky and no fog at all.
LevelLook Harbor() {
  LevelLook look;
  look.location = "Harbor";
  look.skyTop = {0.26f, 0.44f, 0.72f, 1};
  look.skyHorizon = {0.74f, 0.84f, 0.92f, 1};
  look.skyBottom = {0.48f, 0.56f, 0.64f, 1};
  look.environment = {0.42f, 0.48f, 0.58f, 1};
  look.keyLightRotation = {42, 30, 0};
  look.keyLightColour = {0.92f, 0.95f, 1.0f};
  look.keyLightIntensity = 0.75f;
  look.writesMaterials = false;
  return look;
}

// Night: a deep blue sky, cool moonlight, lanterns' colours, and a dark haze
// that swallows the far end of the street.
LevelLook Market() {
  LevelLook look;
  look.location = "Market";
  look.skyTop = {0.02f, 0.03f, 0.1f, 1};
  look.skyHorizon = {0.2f, 0.14f, 0.34f, 1};
  look.skyBottom = {0.08f, 0.07f, 0.14f, 1};
  look.environment = {0.22f, 0.22f, 0.38f, 1};
  look.fog = FogKind::Exponential;
  look.fogColour = {0.12f, 0.1f, 0.24f, 1};
  // By the usual exponential formula, a surface 25 m away keeps exp(-0.04 * 25), about 37%, of its
  // own colour.
  look.fogDensity = 0.04f;
  look.keyLightRotation = {55, -40, 0};
  look.keyLightColour = {0.66f, 0.74f, 1.0f};
  look.keyLightIntensity = 0.7f;
  // writesMaterials keeps its default of true, so these four part colours have to be set.
  look.ground = {0.34f, 0.32f, 0.46f, 1};
  look.wall = {0.62f, 0.22f, 0.52f, 1};
  look.edge = {0.2f, 0.52f, 0.62f, 1};
  look.prop = {0.95f, 0.62f, 0.2f, 1};
  return look;
}

// Dusk: a violet-to-orange sky, a low warm sun, and dust that fades the
// distance evenly between two set distances.
LevelLook Canyon() {
  LevelLook look;
  look.location = "Canyon";
  look.skyTop = {0.34f, 0.24f, 0.5f, 1};
  look.skyHorizon = {1.0f, 0.58f, 0.34f, 1};
  look.skyBottom = {0.6f, 0.38f, 0.32f, 1};
  look.environment = {0.58f, 0.44f, 0.42f, 1};
  look.fog = FogKind::Linear;
  look.fogColour = {0.94f, 0.6f, 0.44f, 1};
  // By the usual linear formula the fog is half way at 36 m, the middle of 14 and 58.
  look.fogStart = 14.0f;
  look.fogEnd = 58.0f;
  look.keyLightRotation = {24, 58, 0};
  look.keyLightColour = {1.0f, 0.68f, 0.44f};
  look.keyLightIntensity = 0.9f;
  look.ground = {0.88f, 0.64f, 0.46f, 1};
  look.wall = {0.68f, 0.34f, 0.26f, 1};
  look.edge = {0.52f, 0.32f, 0.28f, 1};
  look.prop = {0.4f, 0.58f, 0.36f, 1};
  return look;
}

// Overcast: a flat grey sky, a soft light from high up, and a smog that stays
// thin near the player and closes in quickly further off.
LevelLook Foundry() {
  LevelLook look;
  look.location = "Foundry";
  look.skyTop = {0.5f, 0.54f, 0.58f, 1};
  look.skyHorizon = {0.76f, 0.78f, 0.8f, 1};
  look.skyBottom = {0.52f, 0.54f, 0.56f, 1};
  look.environment = {0.58f, 0.6f, 0.62f, 1};
  look.fog = FogKind::ExponentialSquared;
  look.fogColour = {0.7f, 0.72f, 0.74f, 1};
  // Squaring gives the late, steep rise: exp(-(0.03 * 10)^2) leaves about 91% of the colour at 10
  // m, but only about 11% is left at 50 m.
  look.fogDensity = 0.03f;
  look.keyLightRotation = {65, 10, 0};
  look.keyLightColour = {0.88f, 0.9f, 0.92f};
  look.keyLightIntensity = 0.55f;
  look.ground = {0.64f, 0.64f, 0.62f, 1};
  look.wall = {0.56f, 0.38f, 0.3f, 1};
  look.edge = {0.38f, 0.43f, 0.48f, 1};
  look.prop = {0.92f, 0.74f, 0.2f, 1};
  return look;
}

// The location name also forms the sprite path, as it forms material paths in LevelLook::Material,
// so renaming a location means moving those assets too.
Json LocationDocument(const Location& location) {
  const LevelLook& look = location.look;
  // A look without fog writes IsFog alone, with no colour, mode or distances.
  Json fog = {{"IsFog", look.fog != FogKind::None}};
  if (look.fog != FogKind::None) {
    fog["Color"] = Colour(look.fogColour);
    fog["Mode"] = FogModeName(look.fog);
    // All three numbers are written whatever the mode, so Market also carries the default Start of
    // 10 and End of 60.
    fog["Density"] = look.fogDensity;
    fog["Start"] = look.fogStart;
    fog["End"] = look.fogEnd;
  }
  // Made an array up front so that a location with no levels gives an empty list and not null.
  Json levels = Json::array();
  for (const LevelEntry& level : location.levels) levels.push_back({{"LevelTemplate", {{"template", "Levels/" + level.name}}}});
  return {{"LocationName", look.location},
          {"LocationSprite", "Screens/Sprites/Hud/Locations/" + look.location},
          {"EnvironmentColor", Colour(look.environment)},
          {"SkyboxMaterial", {{"Top", Colour(look.skyTop)}, {"Horizon", Colour(look.skyHorizon)}, {"Bottom", Colour(look.skyBottom)}}},
          {"FogConfiguration", std::move(fog)},
          {"LocationLevels", std::move(levels)}};
}

}  // namespace

const std::vector<Location>& TutorialLocations() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<Location> locations = {
      {Dojo(), {{"Tutorial_01"}, {"Tutorial_02"}, {"Tutorial_03"}, {"Tutorial_04"}, {"Tutorial_05"}, {"Tutorial_06"}}},
  };
  return locations;
}

const std::vector<Location>& RegularLocations() {
  using namespace recipes;
  // Entries with a name alone, such as Harbor_01 and Foundry_07, keep the null recipe. A new
  // recipe needs its row here, and the row's place sets where the level is listed.
  static const std::vector<Location> locations = {
      {Harbor(),
       {{"Harbor_01"}, {"Harbor_02"}, {"Harbor_03"}, {"Harbor_04"}, {"Harbor_05", Harbor05}, {"Harbor_06", Harbor06},
        {"Harbor_07", Harbor07}, {"Harbor_08", Harbor08}}},
      {Market(),
       {{"Market_01", Market01}, {"Market_02", Market02}, {"Market_03", Market03}, {"Market_04", Market04},
        {"Market_05", Market05}, {"Market_06", Market06}, {"Market_07", Market07}, {"Market_08", Market08}}},
      {Canyon(),
       {{"Canyon_01", Canyon01}, {"Canyon_02", Canyon02}, {"Canyon_03", Canyon03}, {"Canyon_04", Canyon04},
        {"Canyon_05", Canyon05}, {"Canyon_06", Canyon06}, {"Canyon_07", Canyon07}, {"Canyon_08", Canyon08}}},
      {Foundry(),
       {{"Foundry_01", Foundry01}, {"Foundry_02", Foundry02}, {"Foundry_03", Foundry03}, {"Foundry_04", Foundry04},
        {"Foundry_05", Foundry05}, {"Foundry_06", Foundry06}, {"Foundry_07"}, {"Foundry_08", Foundry08}}},
  };
  return locations;
}

Json LocationsSettingsDocument() {
  Json tutorials = Json::array();
  for (const Location& location : TutorialLocations()) tutorials.push_back(LocationDocument(location));
  Json regular = Json::array();
  for (const Location& location : RegularLocations()) regular.push_back(LocationDocument(location));
  return {{"type", "LocationsSettings"},
          {"fields", {{"_tutorialLocationInfos", std::move(tutorials)}, {"_locationInfos", std::move(regular)}}}};
}

Json MaterialDocument(glm::vec4 colour) {
  return {{"type", "MaterialAsset"}, {"fields", {{"shader", "Lit"}, {"colour", Colour(colour)}}}};
}

}  // namespace levels
