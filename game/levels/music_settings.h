#pragma once
#include "engine/assets/field_visitor.h"
#include "presentation/sound/playback_settings.h"

// How the background music plays, as authored on the levels manager.
struct MusicSettings {
  float Volume = 1.0f;  // linear, 0..1
  bool Loop = true;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("_volume", Volume);
    v.Field("_loop", Loop);
  }
  PlaybackSettings ToPlaybackSettings() const { return {Loop, Volume}; }
};
