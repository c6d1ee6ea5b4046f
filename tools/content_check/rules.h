#pragma once
// The authored-data rules. Each adds one line per violation to the report.
#include "content.h"

namespace content_check {

// Game-specific "Local" subclasses sit on the scene objects named after their bases.
void CheckLocalSubclassNames(const Content& content, Report& report);
// Each level carries what its set-up and tear-down reach, holds every camera
// type asked for while it lives, and has the cards its doors ask for.
void CheckLevels(const Content& content, Report& report);
// Health on the root with the main collider, collision entities on the body
// colliders, characters and ground on their named layers.
void CheckCharacters(const Content& content, Report& report);
// Pick-ups, stage triggers and the finish switch off after use; card doors
// stay armed.
void CheckTriggers(const Content& content, Report& report);
// Patrol routes can be walked and their points reached.
void CheckPatrols(const Content& content, Report& report);
// No gunman's sight reaches where the player stands in a flight-slicer stage.
void CheckStageGuns(const Content& content, Report& report);
// No negative speeds; the physics step the game runs with.
void CheckValues(const Content& content, Report& report);

}  // namespace content_check
