#pragma once
// One recipe per generated level: its sections along the run, in order.
#include "level_builder.h"

namespace levels::recipes {

// Day by the water: the guns and the first traps, each on its own.
void Harbor05(LevelBuilder& b);  // buckshot
void Harbor06(LevelBuilder& b);  // homing bullets
void Harbor07(LevelBuilder& b);  // bombs
void Harbor08(LevelBuilder& b);  // falling platforms

// Night market: the moving traps and breakables on their own, then mixed.
void Market01(LevelBuilder& b);  // boxing gloves
void Market02(LevelBuilder& b);  // pendulums
void Market03(LevelBuilder& b);  // breakable screens
void Market04(LevelBuilder& b);  // breakable crates
void Market05(LevelBuilder& b);
void Market06(LevelBuilder& b);
void Market07(LevelBuilder& b);
void Market08(LevelBuilder& b);

// Canyon at dusk: everything known, mixed.
void Canyon01(LevelBuilder& b);
void Canyon02(LevelBuilder& b);
void Canyon03(LevelBuilder& b);
void Canyon04(LevelBuilder& b);
void Canyon05(LevelBuilder& b);
void Canyon06(LevelBuilder& b);
void Canyon07(LevelBuilder& b);
void Canyon08(LevelBuilder& b);

// Foundry under an overcast sky: the longest mixes.
void Foundry01(LevelBuilder& b);
void Foundry02(LevelBuilder& b);
void Foundry03(LevelBuilder& b);
void Foundry04(LevelBuilder& b);
void Foundry05(LevelBuilder& b);
void Foundry06(LevelBuilder& b);
void Foundry08(LevelBuilder& b);  // all three stages

}  // namespace levels::recipes
