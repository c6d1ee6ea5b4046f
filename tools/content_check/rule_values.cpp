/*
 * Checks numeric fields by what their names contain, in template components and in assets alike,
 * and checks the engine's physics step itself. CheckValues supplies the places and CheckFields
 * tests the fields found there.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/scene/component.h"
#include "engine/time/time.h"
#include "field_access.h"
#include "level_tree.h"
#include "rules.h"

namespace content_check {
namespace {

constexpr double kFixedStep = 0.02;  // seconds; the physics tuning assumes it

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// The short name decides which rule applies, while the path goes into the message. Fields that do
// not read as numbers are skipped, whatever their name.
void CheckFields(const std::string& file, const std::string& at, engine::Reflected& reflected, Report& report) {
  ForEachField(reflected, [&](const std::string& path, std::string_view name, FieldRef field) {
    const auto value = AsNumber(field);
    if (!value) return;
    const std::string lower = Lower(name);
    // Matches anywhere in the lower-cased name, so "_maxSpeed" and "speedScale" are both held to
    // zero or more.
    if (lower.find("speed") != std::string::npos && *value < 0) {
      report.Add(file, at, reflected.Type().name + "." + path + " is a negative speed");
    }
    // The tolerance absorbs float rounding: 0.02f read as a double is off by less than 1e-9 and
    // passes, while 0.0167 is reported.
    if ((lower.find("fixeddeltatime") != std::string::npos || lower.find("fixedstep") != std::string::npos) &&
        std::abs(*value - kFixedStep) > 1e-6) {
      report.Add(file, at, reflected.Type().name + "." + path + " is not the 0.02 s physics step");
    }
  });
}

}  // namespace

void CheckValues(const Content& content, Report& report) {
  // Nothing in the game sets the step, so the engine's own is the one played.
  const double step = engine::Time().FixedDeltaTime();
  if (std::abs(step - kFixedStep) > 1e-6) {
    report.Add("(engine)", "Time", "the physics step is " + std::to_string(step) + " s, not 0.02 s");
  }
  for (const LoadedTemplate& loaded : content.Templates()) {
    for (engine::Component* component : loaded.Root().GetComponentsInChildren<engine::Component>(true)) {
      CheckFields(loaded.file, ObjectPath(component->GetSceneObject()), *component, report);
    }
  }
  for (const auto& asset : content.Assets()) {
    CheckFields("Resources/" + asset->ResourcePath() + ".json", "(asset)", *asset, report);
  }
}

}  // namespace content_check
