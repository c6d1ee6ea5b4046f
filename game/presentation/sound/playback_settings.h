#pragma once
#include "engine/audio/audio_source.h"

// How a clip plays on a unit; passed by value.
struct PlaybackSettings {
  PlaybackSettings() = default;
  PlaybackSettings(bool loop, float volume) : _volume(volume), _loop(loop) {}

  static PlaybackSettings Default() { return {false, 1.0f}; }
  static PlaybackSettings DefaultLoop() { return {true, 1.0f}; }

  void ApplySettings(engine::AudioSource& source) const;

  float _volume = 1.0f;  // linear, 0..1
  bool _loop = false;
};
