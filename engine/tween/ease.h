#pragma once
// Easing: maps a tween's normalised time (0..1) to its progress between the start
// and end values. Every ease gives 0 at 0 and 1 at 1; back and elastic overshoot
// in between, which is why progress is not clamped.
#include <cstdint>

namespace engine {

enum class Ease : int32_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Used when the caller chooses no easing: quick start, soft landing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Time outside 0..1 is clamped first.
float EaseProgress(Ease ease, float time);

}  // namespace engine
