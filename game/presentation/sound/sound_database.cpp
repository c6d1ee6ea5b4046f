/*
 * Builds a name lookup for each clip type from the authored lists. GetAudio reads only those maps,
 * so it returns null for every name until Initialize has run.
 */
#include "presentation/sound/sound_database.h"

void SoundDatabase::Initialize() {
  _tracks = MapOf(audioTracks);
  _effects = MapOf(soundEffects);
}

std::shared_ptr<engine::AudioClip> SoundDatabase::GetAudio(ClipType type, const std::string& name) const {
  const ClipMap& clips = type == ClipType::AudioTrack ? _tracks : _effects;
  const auto found = clips.find(name);
  return found == clips.end() ? nullptr : found->second;
}

void SoundDatabase::Reflect(engine::FieldVisitor& v) {
  v.Field("audioTracks", audioTracks);
  v.Field("soundEffects", soundEffects);
}

std::vector<std::string> SoundDatabase::NamesOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  // Null clips are skipped but repeated names stay, unlike in the maps: A, null, A gives "", A, A.
  std::vector<std::string> names{std::string()};
  for (const auto& clip : clips)
    if (clip) names.push_back(clip->Name());
  return names;
}

SoundDatabase::ClipMap SoundDatabase::MapOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  ClipMap map;
  for (const auto& clip : clips)
    if (clip) map[clip->Name()] = clip;
  return map;
}
