#pragma once
// What a tween moves. The TweenSystem owns the timing (delay, loops, easing);
// a track only reads its start value once and writes the value for a progress.
// New kinds of tween (a path, a canvas fade) are a track handed to TweenSystem::Start.
#include <cmath>
#include <concepts>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

namespace engine {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Called once, when the delay is over (or on an early Complete), to read the start.
  virtual void Begin() = 0;
  // progress: eased, 0 = start, 1 = end; may leave 0..1 for overshooting eases.
  virtual void Apply(float progress) = 0;
};

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
                     std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

inline float Interpolate(float a, float b, float p) { return a + (b - a) * p; }
// Rounded, so a count-up shows every whole number it passes.
inline int Interpolate(int a, int b, float p) {
  return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * p));
}
template <glm::length_t N>
glm::vec<N, float> Interpolate(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float p) {
  return a + (b - a) * p;
}
// Shortest arc, so a turn never goes the long way round.
inline glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float p) {
  return glm::normalize(glm::slerp(a, b, p));
}

inline bool IsFiniteValue(float v) { return std::isfinite(v); }
inline bool IsFiniteValue(int) { return true; }
template <glm::length_t N>
bool IsFiniteValue(const glm::vec<N, float>& v) {
  for (glm::length_t i = 0; i < N; ++i) {
    if (!std::isfinite(v[i])) return false;
  }
  return true;
}
inline bool IsFiniteValue(const glm::quat& q) { return IsFiniteValue(glm::vec4(q.x, q.y, q.z, q.w)); }

void LogTweenValueNotFinite(const char* which);

template <TweenValue T>
T FallbackValue() {
  if constexpr (std::same_as<T, glm::quat>) {
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  } else {
    return T{};
  }
}

// A value reached through a getter and a setter. The getter runs once, at Begin.
template <TweenValue T, class Get, class Set>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(Get get, Set set, T end) : get_(std::move(get)), set_(std::move(set)), end_(end) {
    if (!IsFiniteValue(end_)) {
      LogTweenValueNotFinite("target");
      holdStart_ = true;
    }
  }

  void Begin() override {
    start_ = get_();
    if (!IsFiniteValue(start_)) {
      LogTweenValueNotFinite("start");
      start_ = holdStart_ ? FallbackValue<T>() : end_;
    }
    if (holdStart_) end_ = start_;
  }

  void Apply(float progress) override { set_(Interpolate(start_, end_, progress)); }

 private:
  Get get_;
  Set set_;
  T start_{};
  T end_;
  bool holdStart_ = false;
};

}  // namespace engine
