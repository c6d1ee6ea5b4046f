/*
 * Defines AnimationSpy's engine type, with CharacterAnimationController as its base.
 */
#include "weapons_figures.h"

namespace weapons_figures {

ENGINE_DEFINE_TYPE(AnimationSpy, CharacterAnimationController)

}  // namespace weapons_figures
