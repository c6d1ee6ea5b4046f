#pragma once
// The audio module: what game code includes to play sound.
//
// Decisions:
// - Volumes on sources are linear, 0..1. Mixer group volumes are decibels,
//   -80 (silent) to +20, 0 being unity; a source's loudness is its volume times
//   the linear gain of its output group and of every group above it.
// - Clips are settings assets (std::shared_ptr<AudioClip>), shared by whoever
//   loads the path and kept by Resources until unloaded; a playing source holds
//   its clip. Mixers are settings assets too; a group handle keeps its mixer's
//   groups alive. Back-ends keep decoded samples until they close.
// - Distances are metres; sound runs on real time and ignores the time scale.
// - A clip whose file is missing or unreadable logs one error naming it and
//   plays as silence; nothing else changes.
// - The back-end (SDL_mixer or null) is chosen by the host; nothing here names SDL.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_rolloff.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
