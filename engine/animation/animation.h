#pragma once
// The animation module: what game code includes to animate characters and
// interface pieces.
//   AnimatorController          state machine asset: parameters, layers, states, transitions
//   AnimatorOverrideController  the same machine with clips swapped by slot
//   AnimationClip               curves on bones and component fields, plus events
//   Animator                    the component that plays a controller on its object
//   StateMachineBehaviour       per-state callbacks (enter, update, exit)
//   AnimationSystem             evaluates all animators in the frame's animation phase
//   AnimationCurve, Gradient    values and colours over time
// Units: seconds for clip times, lengths and cross-fades; normalized times are
// passes of a state's clip (1 = one pass). Angles in degrees, X right, Y up, Z forward.
// Ownership: assets are shared (std::shared_ptr, kept by Resources); each
// Animator owns its parameters, playing states, behaviours and bindings.
// Nothing here starts a thread; everything runs in the frame.
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/animation_event.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_override_controller.h"
#include "engine/animation/animator_state_info.h"
#include "engine/animation/gradient.h"
#include "engine/animation/state_machine_behaviour.h"
