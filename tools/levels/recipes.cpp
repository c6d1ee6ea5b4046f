/*
 * Lays out each generated level as a series of calls on a LevelBuilder. The section calls (Ground,
 * Pit, SlideDown, platforms and stages) come in the order they are met along the run. A section
 * that holds something returns its start, which is passed back with each item, so an item's
 * position is x across and z along from that start. Moving or resizing one section therefore
 * leaves the numbers in the others alone. Recipes share no state beyond the builder, and the
 * helpers below only wrap common placements.
 */
#include "recipes.h"

namespace levels::recipes {
namespace {

constexpr float kFacingRun = 180.0f;  // an enemy looking back down the run, at the player coming
// Yaw 180 looks back down the run and 90 looks toward positive x, so a glove on the left, at
// negative x, needs 90 to punch inward.
constexpr float kGloveFromLeft = 90.0f;
constexpr float kGloveFromRight = -90.0f;
// A pendulum at the side swings along the run, its blade clear of the middle lane.
constexpr float kPendulumAlongRun = 90.0f;
constexpr float kPendulumX = 3.2f;
constexpr float kPendulumHeight = 4.6f;
constexpr float kGloveX = 4.6f;

// The points use the same section coordinates as the enemy's position, so z has to match the
// enemy's own. Across(12, 2) walks between (-2, 12) and (2, 12), and the enemy may start anywhere
// between, as Enemy_Lookout does at x 1.
Walk Across(float z, float halfWidth, Patrol type = Patrol::Rewind, float wait = 1.0f) {
  return {type, {{-halfWidth, z}, {halfWidth, z}}, wait};
}

// (x, z) is the corner nearest the section's start on the low x side, and each caller also stands
// its enemy there. Square(-2, 8, 4) visits (-2, 8), (2, 8), (2, 12) and (-2, 12); the first corner
// isn't repeated because the patrol type is Loop.
Walk Square(float x, float z, float side, float wait = 1.0f) {
  return {Patrol::Loop, {{x, z}, {x + side, z}, {x + side, z + side}, {x, z + side}}, wait};
}

// One flag picks both side and yaw, so they can't disagree: left gives x -4.6 with yaw 90, right
// gives x 4.6 with yaw -90.
void Glove(LevelBuilder& b, const std::string& name, float from, float z, bool fromLeft) {
  b.Trap("BoxingGlove", name, from, {fromLeft ? -kGloveX : kGloveX, z}, fromLeft ? kGloveFromLeft : kGloveFromRight);
}

// Only the side changes x; the yaw is the same on both sides because the swing is along the run
// either way.
void Pendulum(LevelBuilder& b, const std::string& name, float from, float z, bool left) {
  b.Trap("Pendulum", name, from, {left ? -kPendulumX : kPendulumX, z}, kPendulumAlongRun, kPendulumHeight);
}

// Each crate is one unit higher than the last and 0.15 further along, so the stack leans away from
// the player. Height 3 at z 12 gives crates at z 12, 12.15 and 12.3, at heights 0.5, 1.5 and 2.5.
// Names get _1, _2 and so on, counted from the bottom; a height of zero places nothing.
void CrateStack(LevelBuilder& b, const std::string& name, float from, glm::vec2 at, int height) {
  for (int i = 0; i < height; ++i) {
    b.Trap("BreakableCrate", name + "_" + std::to_string(i + 1), from, {at.x, at.y + 0.15f * static_cast<float>(i)},
           0.0f, 0.5f + static_cast<float>(i));
  }
}

}  // namespace

// --- Harbor: the guns and the first traps, each on its own ---

void Harbor05(LevelBuilder& b) {
  const float a = b.Ground(20);
  b.Coins(a, {-2, 12}, 3);
  const float c = b.Ground(16);
  b.Gunman("Enemy_Shotgunner", c, {0, 8}, kFacingRun, Shot::Buckshot);
  const float d = b.Ground(14);
  // The last argument is the step between coins, here across the run: x -3, -1, 1 and 3, all at z
  // 6.
  b.Coins(d, {-3, 6}, 4, {2, 0});
}

void Harbor06(LevelBuilder& b) {
  const float a = b.Ground(18);
  b.Coins(a, {2, 13}, 3);
  const float c = b.Ground(18);
  b.Gunman("Enemy_Seeker", c, {-1.5f, 10}, kFacingRun, Shot::Homing);
  const float d = b.Ground(12);
  b.Coins(d, {0, 4}, 3);
}

void Harbor07(LevelBuilder& b) {
  const float a = b.Ground(16);
  b.Coins(a, {0, 13}, 3);
  const float c = b.Ground(28);
  // The bombs change sides every 9 units. Each coin line below starts one unit before a bomb, on
  // the other side of the middle, so moving a bomb means moving its coins.
  b.Trap("Bomb", "Bomb_1", c, {-3, 4});
  b.Trap("Bomb", "Bomb_2", c, {3, 13});
  b.Trap("Bomb", "Bomb_3", c, {-3, 22});
  b.Coins(c, {1.5f, 3}, 3);
  b.Coins(c, {-1.5f, 12}, 3);
  const float d = b.Ground(10);
  b.Coins(d, {0, 3}, 3);
}

void Harbor08(LevelBuilder& b) {
  const float a = b.Ground(16);
  b.Coins(a, {0, 13}, 3);
  // Nothing stands on this short ground, so its start isn't kept; it only separates the platform
  // from what came before.
  b.Ground(3);
  const float p1 = b.SideLanePlatform();
  b.Coins(p1, {-3.5f, 1.5f}, 1);
  b.Ground(6);
  const float p2 = b.SideLanePlatform();
  b.Coins(p2, {-3.5f, 1.5f}, 1);
  const float d = b.Ground(12);
  b.Coins(d, {1, 4}, 3);
}

// --- Market: the moving traps and the breakables, then the first mixes ---

void Market01(LevelBuilder& b) {
  const float a = b.Ground(16);
  b.Coins(a, {0, 13}, 3);
  const float c = b.Ground(26);
  Glove(b, "Glove_1", c, 4, true);
  Glove(b, "Glove_2", c, 12, false);
  Glove(b, "Glove_3", c, 20, true);
  // Unlike the bombs in Harbor07, these coins lie on the same side as the glove they come just
  // before: x -2.5 for Glove_1 on the left, 2.5 for Glove_2 on the right.
  b.Coins(c, {-2.5f, 3}, 3);
  b.Coins(c, {2.5f, 11}, 3);
  const float d = b.Ground(10);
  b.Coins(d, {0, 3}, 3);
}

void Market02(LevelBuilder& b) {
  const float a = b.Ground(16);
  b.Coins(a, {0, 13}, 3);
  const float c = b.Ground(26);
  Pendulum(b, "Pendulum_1", c, 5, false);
  Pendulum(b, "Pendulum_2", c, 14, true);
  Pendulum(b, "Pendulum_3", c, 22, false);
  // The coins use kPendulumX itself, so they stay in line with Pendulum_1 and Pendulum_3 if the
  // pendulums are moved sideways.
  b.Coins(c, {kPendulumX, 3}, 5);
  const float d = b.Ground(10);
  b.Coins(d, {0, 3}, 3);
}

void Market03(LevelBuilder& b) {
  const float a = b.Ground(14);
  b.Trap("BreakableScreen", "Screen_1", a, {0, 10});
  const float c = b.Ground(20);
  b.Trap("BreakableScreen", "Screen_2", c, {0, 4});
  // Starts between the screens at 4 and 16, both in the middle of the same section.
  b.Coins(c, {0, 8}, 3);
  b.Trap("BreakableScreen", "Screen_3", c, {0, 16});
  const float d = b.Ground(10);
  b.Coins(d, {0, 3}, 3);
}

void Market04(LevelBuilder& b) {
  const float a = b.Ground(16);
  CrateStack(b, "Crates_A", a, {-3.5f, 10}, 2);
  CrateStack(b, "Crates_B", a, {3.5f, 12}, 3);
  const float c = b.Ground(20);
  // A single crate passes 0.5 itself, the same height CrateStack gives its bottom crate.
  b.Trap("BreakableCrate", "Crate_Middle_1", c, {0, 4}, 0.0f, 0.5f);
  b.Trap("BreakableCrate", "Crate_Middle_2", c, {0.6f, 12}, 0.0f, 0.5f);
  CrateStack(b, "Crates_C", c, {-3, 16}, 2);
  b.Coins(c, {-1.5f, 6}, 3);
  const float d = b.Ground(10);
  b.Coins(d, {0, 3}, 3);
}

void Market05(LevelBuilder& b) {
  const float a = b.Ground(18);
  b.Katana("Enemy_Stall", a, {-2, 12}, kFacingRun);
  // The card lies in the section before the door that asks for it. Keep this order in every level
  // with doors, or the door comes before its card can be reached.
  b.KeyCard(Card::Red, a, {3.5f, 14});
  const float c = b.Ground(18);
  b.Door(c, 3, {{Card::Red, 1}});
  b.Gunman("Enemy_Lookout", c, {1, 12}, kFacingRun, Shot::Pistol, Across(12, 2));
  b.Prop("Stall_1", c, {-3.8f, 8}, {1.4f, 1.2f, 2.0f});
  const float d = b.Ground(12);
  b.Coins(d, {-2, 3}, 3, {2, 0});
}

void Market06(LevelBuilder& b) {
  const float a = b.Ground(16);
  // Hostages at the sides are turned toward the middle: yaw 90 at negative x, -90 at positive x.
  b.Hostage("Hostage_Vendor", a, {-3.8f, 11}, 90.0f);
  b.Katana("Enemy_Captor", a, {1, 12}, kFacingRun);
  const float c = b.Ground(10);
  b.Checkpoint(c, 2);
  b.Coins(c, {2, 5}, 3);
  const float d = b.Ground(18);
  b.Gunman("Enemy_Shotgunner", d, {0, 10}, kFacingRun, Shot::Buckshot);
  b.Hostage("Hostage_Porter", d, {4, 15}, -90.0f);
  // An empty last section leaves clear ground after the last hostage.
  b.Ground(8);
}

void Market07(LevelBuilder& b) {
  const float a = b.Ground(16);
  b.Trap("Bomb", "Bomb_1", a, {-3.2f, 10});
  b.Coins(a, {1.5f, 12}, 3);
  // No item is placed relative to the pit; the next ones count from the ground that follows it.
  b.Pit();
  const float c = b.Ground(20);
  b.Gunman("Enemy_Seeker", c, {0, 12}, kFacingRun, Shot::Homing);
  b.Trap("Bomb", "Bomb_2", c, {3.2f, 6});
  const float d = b.Ground(10);
  b.Coins(d, {0, 3}, 3);
}

void Market08(LevelBuilder& b) {
  const float a = b.Ground(18);
  Glove(b, "Glove_1", a, 10, true);
  b.Katana("Enemy_Runner", a, {1, 14}, kFacingRun, Across(14, 1.5f));
  b.SlideDown();
  const float c = b.Ground(24);
  Pendulum(b, "Pendulum_1", c, 6, false);
  b.Katana("Enemy_Guard", c, {-1, 14}, kFacingRun);
  Glove(b, "Glove_2", c, 18, false);
  const float d = b.Ground(10);
  b.Coins(d, {0, 3}, 3);
}

// --- Canyon: everything known, mixed ---

void Canyon01(LevelBuilder& b) {
  const float a = b.Ground(18);
  b.Katana("Enemy_Scout", a, {0, 12}, kFacingRun, Across(12, 2.5f));
  // The two kill zones take opposite sides, x -3.5 here and 3.5 in the next section, both 7 along.
  b.KillZone(a, {-3.5f, 7}, {2, 2.5f});
  const float c = b.Ground(12);
  b.Checkpoint(c, 2);
  b.KillZone(c, {3.5f, 7}, {2, 2.5f});
  const float d = b.Ground(20);
  b.Katana("Enemy_Loop", d, {-2, 8}, kFacingRun, Square(-2, 8, 4));
  // The two points are given for facing, not walking. Seen from (2.5, 16) they lie at yaws of
  // about 231 and 203, so the starting 220 falls between them.
  b.Katana("Enemy_Watch", d, {2.5f, 16}, 220.0f, {Patrol::FacingOnly, {{-2.5f, 12}, {0, 10}}, 1.0f});
  b.Coins(d, {0, 3}, 3);
  b.Ground(6);
}

void Canyon02(LevelBuilder& b) {
  const float a = b.Ground(18);
  b.Gunman("Enemy_Pistol", a, {-1.5f, 13}, kFacingRun);
  CrateStack(b, "Crates_A", a, {3.5f, 9}, 2);
  const float c = b.Ground(16);
  b.Gunman("Enemy_Shotgunner", c, {1.5f, 9}, kFacingRun, Shot::Buckshot);
  b.Trap("BreakableCrate", "Crate_Cover", c, {-3.5f, 5}, 0.0f, 0.5f);
  const float d = b.Ground(16);
  b.Gunman("Enemy_Seeker", d, {0, 10}, kFacingRun, Shot::Homing, Across(10, 2.5f));
  b.Coins(d, {-3, 4}, 3);
  b.Ground(6);
}

void Canyon03(LevelBuilder& b) {
  const float a = b.Ground(18);
  b.KeyCard(Card::Red, a, {-3.5f, 12});
  b.Katana("Enemy_RedGuard", a, {-2, 15}, kFacingRun, Across(15, 1.5f));
  const float c = b.Ground(18);
  b.Door(c, 3, {{Card::Red, 1}});
  // Both blue cards lie past the red door at 3, and the next door asks for two, so removing either
  // one here means lowering that count.
  b.KeyCard(Card::Blue, c, {3.5f, 10});
  b.KeyCard(Card::Blue, c, {-3.5f, 14});
  b.Katana("Enemy_BlueGuard", c, {2, 12}, kFacingRun);
  const float d = b.Ground(14);
  b.Door(d, 3, {{Card::Blue, 2}});
  b.Coins(d, {0, 7}, 3);
}

void Canyon04(LevelBuilder& b) {
  const float a = b.Ground(16);
  b.Coins(a, {0, 11}, 3);
  b.Pit();
  const float c = b.Ground(10);
  b.Gunman("Enemy_Ledge", c, {2, 7}, kFacingRun);
  b.Ground(2);
  const float p = b.SideLanePlatform(4);
  // The platform is given 4 and its coin sits at 2, where Harbor08 keeps the default platform and
  // uses 1.5; change the two together.
  b.Coins(p, {-3.5f, 2}, 1);
  const float d = b.Ground(12);
  b.Katana("Enemy_Far", d, {0, 8}, kFacingRun);
  b.Ground(4);
}

void Canyon05(LevelBuilder& b) {
  const float a = b.Ground(18);
  b.Hostage("Hostage_Miner", a, {-4, 13}, 90.0f);
  // In each section the bomb is on the side away from the hostage: right here, left in the next
  // one.
  b.Trap("Bomb", "Bomb_1", a, {3.2f, 9});
  b.Katana("Enemy_Jailer", a, {1, 14}, kFacingRun);
  const float c = b.Ground(20);
  b.Trap("Bomb", "Bomb_2", c, {-3.2f, 6});
  b.Katana("Enemy_Patrol", c, {1, 12}, kFacingRun, Across(12, 2));
  b.Hostage("Hostage_Driver", c, {4, 17}, -90.0f);
  b.Coins(c, {0, 3}, 2);
  b.Ground(8);
}

void Canyon06(LevelBuilder& b) {
  const float a = b.Ground(16);
  b.Coins(a, {0, 12}, 3);
  b.SlideDown();
  const float c = b.Ground(24);
  Pendulum(b, "Pendulum_1", c, 5, true);
  Pendulum(b, "Pendulum_2", c, 13, false);
  b.Gunman("Enemy_Seeker", c, {0, 18}, kFacingRun, Shot::Homing);
  // Negated to follow Pendulum_1, which hangs on the left.
  b.Coins(c, {-kPendulumX, 3}, 4);
  const float d = b.Ground(10);
  b.Coins(d, {0, 3}, 3);
}

void Canyon07(LevelBuilder& b) {
  const float a = b.Ground(14);
  b.Trap("BreakableScreen", "Screen_1", a, {0, 10});
  const float c = b.Ground(22);
  Glove(b, "Glove_1", c, 4, true);
  b.Gunman("Enemy_Shotgunner", c, {1, 12}, kFacingRun, Shot::Buckshot);
  Glove(b, "Glove_2", c, 18, false);
  const float d = b.Ground(8);
  // The checkpoint has a short section to itself, between the gloves and the last fight.
  b.Checkpoint(d, 2);
  const float e = b.Ground(16);
  b.Trap("BreakableScreen", "Screen_2", e, {0, 4});
  b.Katana("Enemy_Last", e, {-1, 11}, kFacingRun, Across(11, 1.5f));
  b.Ground(6);
}

void Canyon08(LevelBuilder& b) {
  const float a = b.Ground(16);
  b.Katana("Enemy_Gate", a, {0, 11}, kFacingRun);
  b.KeyCard(Card::Red, a, {3.5f, 12});
  b.Pit();
  const float c = b.Ground(14);
  b.Door(c, 3, {{Card::Red, 1}});
  b.Hostage("Hostage_Trader", c, {-4, 10}, 90.0f);
  b.Gunman("Enemy_Pistol", c, {2, 10}, kFacingRun);
  b.SlideDown();
  const float e = b.Ground(20);
  b.Gunman("Enemy_Seeker", e, {-1.5f, 8}, kFacingRun, Shot::Homing);
  // The loop covers x 1 to 4 and z 12 to 15, which leaves the coins at x -3 outside it.
  b.Katana("Enemy_Loop", e, {1, 12}, kFacingRun, Square(1, 12, 3));
  b.Coins(e, {-3, 15}, 3);
  b.Ground(6);
}

// --- Foundry: the longest mixes, every trap, every stage ---

void Foundry01(LevelBuilder& b) {
  const float a = b.Ground(16);
  b.Katana("Enemy_Welder", a, {-1, 11}, kFacingRun, Across(11, 2));
  b.Pit();
  const float c = b.Ground(14);
  b.Gunman("Enemy_Pistol", c, {1.5f, 8}, kFacingRun);
  b.Pit(6);
  const float e = b.Ground(12);
  b.Katana("Enemy_Crane", e, {0, 6}, kFacingRun);
  // Steps across from the left to the middle: x -3, -1.5 and 0.
  b.Coins(e, {-3, 9}, 3, {1.5f, 0});
  b.Ground(4);
}

void Foundry02(LevelBuilder& b) {
  const float a = b.Ground(18);
  b.Hostage("Hostage_Worker", a, {-4, 12}, 90.0f);
  b.KillZone(a, {3.5f, 9}, {2, 2.5f});
  b.Katana("Enemy_Foreman", a, {0.5f, 14}, kFacingRun);
  const float c = b.Ground(18);
  // The stack and the later kill zone share the left side, x -3.5, at 5 and 14 along, with the
  // gunman between them at 11.
  CrateStack(b, "Crates_A", c, {-3.5f, 5}, 3);
  b.Gunman("Enemy_Seeker", c, {1, 11}, kFacingRun, Shot::Homing);
  b.KillZone(c, {-3.5f, 14}, {2, 2.5f});
  const float d = b.Ground(12);
  b.Hostage("Hostage_Clerk", d, {4, 6}, -90.0f);
  b.Coins(d, {0, 4}, 3);
  b.Ground(4);
}

void Foundry03(LevelBuilder& b) {
  const float a = b.Ground(18);
  b.KeyCard(Card::Red, a, {3.5f, 11});
  Glove(b, "Glove_1", a, 14, true);
  const float c = b.Ground(20);
  b.Door(c, 3, {{Card::Red, 1}});
  Pendulum(b, "Pendulum_1", c, 9, false);
  b.Katana("Enemy_Press", c, {-1, 14}, kFacingRun, Across(14, 1.5f));
  const float d = b.Ground(14);
  // Stands at 5, on the right, while the coins start at 3 on the left.
  Glove(b, "Glove_2", d, 5, false);
  b.Coins(d, {-2, 3}, 4);
}

void Foundry04(LevelBuilder& b) {
  const float a = b.Ground(16);
  b.Gunman("Enemy_Shotgunner", a, {0, 11}, kFacingRun, Shot::Buckshot);
  b.Pit();
  const float c = b.Ground(8);
  b.Coins(c, {0, 4}, 2);
  b.Pit(7);
  const float e = b.Ground(6);
  b.Coins(e, {2, 2}, 2);
  const float p = b.SideLanePlatform(4);
  b.Coins(p, {-3.5f, 2}, 1);
  const float f = b.Ground(12);
  b.Gunman("Enemy_Shotgunner_2", f, {-1, 8}, kFacingRun, Shot::Buckshot, Across(8, 1.5f));
  b.Ground(4);
}

void Foundry05(LevelBuilder& b) {
  const float a = b.Ground(16);
  b.Trap("BreakableScreen", "Screen_1", a, {0, 9});
  // In both sections a bomb on the left follows a screen, at 13 after 9 here and at 18 after 15
  // below.
  b.Trap("Bomb", "Bomb_1", a, {-3.2f, 13});
  b.SlideDown();
  const float c = b.Ground(22);
  b.Hostage("Hostage_Engineer", c, {4, 8}, -90.0f);
  b.Katana("Enemy_Guard", c, {-0.5f, 10}, kFacingRun);
  b.Trap("BreakableScreen", "Screen_2", c, {0, 15});
  b.Trap("Bomb", "Bomb_2", c, {-3.2f, 18});
  const float d = b.Ground(10);
  b.Coins(d, {0, 3}, 3);
}

void Foundry06(LevelBuilder& b) {
  const float a = b.Ground(18);
  b.Gunman("Enemy_Pistol", a, {-2, 12}, kFacingRun);
  b.KeyCard(Card::Blue, a, {3.5f, 14});
  const float c = b.Ground(14);
  b.Door(c, 2, {{Card::Blue, 1}});
  // At 5 the checkpoint is past the door at 2, so the door is already behind a player who reaches
  // it.
  b.Checkpoint(c, 5);
  b.Gunman("Enemy_Shotgunner", c, {2, 11}, kFacingRun, Shot::Buckshot);
  b.Pit();
  const float e = b.Ground(18);
  b.Gunman("Enemy_Seeker", e, {0, 8}, kFacingRun, Shot::Homing, Across(8, 2));
  // The loop covers x -2 to 1 and z 12 to 15, inside the 18 of this section and beyond the
  // gunman's line at 8.
  b.Katana("Enemy_Loop", e, {-2, 12}, kFacingRun, Square(-2, 12, 3));
  b.Coins(e, {3, 4}, 3);
  b.Ground(6);
}

// The three stages one after the other, with a guard before each.
void Foundry08(LevelBuilder& b) {
  const float a = b.Ground(16);
  b.Katana("Enemy_Gate", a, {0, 11}, kFacingRun, Across(11, 2));
  b.Coins(a, {-3, 13}, 3);
  b.ThrowingStage();
  const float c = b.Ground(10);
  b.Gunman("Enemy_Seeker", c, {1, 6}, kFacingRun, Shot::Homing);
  b.SlicingStage();
  // Far enough on that no gun sees the flying blade's launch.
  const float e = b.Ground(8);
  b.Coins(e, {0, 3}, 2);
  // Section e holds coins alone and keeps the gunman in c away from this stage, so put no gun
  // there.
  b.FlightSlicerStage();
  const float g = b.Ground(6);
  b.Coins(g, {-2, 2}, 3, {2, 0});
}

}  // namespace levels::recipes
