#pragma once
// Tweens: a value moved from where it is to a target over a time, eased.
//  - Durations and delays are seconds. Each tween runs on scaled game time
//    (the default) or on real time (SetRealTime), which keeps running at time
//    scale 0 and in slow motion. Real time is read from the clock, so the
//    smaller maximum frame delta of slow motion does not hold it back.
//  - The TweenSystem owns every tween and advances them after LateUpdate.
//    Callers hold a TweenHandle: generation-checked, it reads as finished once
//    the tween ends or is killed, and calls on it then do nothing.
//  - The default ease is kDefaultEase (OutQuad); Linear, the in/out/in-out set
//    of quad, cubic, quart, quint, sine, expo, circ, back, elastic and bounce,
//    an authored AnimationCurve or any function can be set instead.
//  - The start value is read when the delay is over, so a delayed tween starts
//    from wherever the value is by then. A tween started from inside a tween
//    callback first moves on the next update.
//  - A tween bound to an Object (SetTarget, TweenProperty, the Transform tweens)
//    is killed silently once that object is destroyed: no write, no callback.
//  - With no TweenSystem registered, starting a tween logs an error and returns
//    a finished handle.
//
// Values: float, int (rounded), glm::vec2/vec3/vec4 (colours are vec4) and
// glm::quat (shortest-arc slerp).
//
// A new kind of tween is one line over TweenProperty, e.g. for a canvas group:
//   TweenHandle TweenFade(CanvasGroup& g, float alpha, float seconds) {
//     return TweenProperty(g, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds);
//   }
// (image fill and anchored position alike). Motion that is not a straight
// interpolation derives from TweenTrack and goes through StartTween.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/point_path.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tween_track.h"

namespace engine {

template <class Get>
using TweenValueOf = std::decay_t<std::invoke_result_t<Get&>>;

// From the getter's value to `to`; every intermediate value goes to the setter.
template <class Get, class Set>
  requires TweenValue<TweenValueOf<Get>>
TweenHandle TweenTo(Get get, Set set, std::type_identity_t<TweenValueOf<Get>> to, float duration) {
  using T = TweenValueOf<Get>;
  return StartTween(std::make_unique<ValueTrack<T, Get, Set>>(std::move(get), std::move(set), to), duration);
}

template <TweenValue T, class Set>
TweenHandle TweenFromTo(T from, std::type_identity_t<T> to, Set set, float duration) {
  auto get = [from] { return from; };
  return TweenTo(std::move(get), std::move(set), to, duration);
}

// A property of an Object, read and written through member functions (or any
// callables taking the object); bound to the object.
template <class Target, class Get, class Set>
  requires std::derived_from<Target, Object> && TweenValue<std::decay_t<std::invoke_result_t<Get&, Target&>>>
TweenHandle TweenProperty(Target& target, Get get, Set set,
                          std::type_identity_t<std::decay_t<std::invoke_result_t<Get&, Target&>>> to,
                          float duration) {
  Target* object = &target;
  return TweenTo([object, get] { return std::invoke(get, *object); },
                 [object, set](auto value) { std::invoke(set, *object, value); }, to, duration)
      .SetTarget(target);
}

}  // namespace engine
