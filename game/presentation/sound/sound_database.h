#pragma once
// The authored clips by name. The maps are built by Initialize; the name lists
// follow the authored lists directly so pickers work before any run.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/audio/audio_clip.h"
#include "presentation/sound/clip_type.h"

class SoundDatabase {
 public:
  // A later clip with the same name replaces an earlier one.
  void Initialize();
  // Null when the name is not in the map of that type.
  std::shared_ptr<engine::AudioClip> GetAudio(ClipType type, const std::string& name) const;

  // The clip names with an empty entry first (the "no sound" choice).
  std::vector<std::string> AvailableTrackNames() const { return NamesOf(audioTracks); }
  std::vector<std::string> AvailableEffectsNames() const { return NamesOf(soundEffects); }

  void Reflect(engine::FieldVisitor& v);

  std::vector<std::shared_ptr<engine::AudioClip>> audioTracks;
  std::vector<std::shared_ptr<engine::AudioClip>> soundEffects;

 private:
  using ClipMap = std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>>;
  static std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
  static ClipMap MapOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);

  ClipMap _tracks;
  ClipMap _effects;
};
