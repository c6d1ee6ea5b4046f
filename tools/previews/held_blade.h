#pragma once
// The katana in the figure's hand, where the player's template holds it, so
// each preview shows the player as the shop shows it.
#include <string>

#include "engine/assets/resources.h"
#include "figure_pose.h"
#include "skin_figure.h"

namespace previews {

inline constexpr const char* kPlayerTemplate = "Prefabs/Characters/PlayerThirdPerson";
inline constexpr const char* kHeldBlade = "KatanaRight";

// False, with the reason, when the template holds no such blade under a bone of the pose.
bool AddHeldBlade(engine::Resources& resources, const Pose& pose, SkinFigure& figure, std::string& why);

}  // namespace previews
