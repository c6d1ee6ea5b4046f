/*
 * Plays a source's own clip and its one-shots as back-end voices and keeps their loudness, pan and
 * pause state up to date. Starting a sound first joins the current audio system, then computes the
 * mix and asks the back-end for a voice, whose id is kept here. Later changes go to the live
 * voices through ApplyMix() and ApplyPause(), and Refresh() drops the ids of voices that have
 * ended. Voice ids mean something only together with system_, so the methods check it before using
 * the back-end.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

ENGINE_DEFINE_TYPE(AudioSource, Component)

namespace {
// NaN needs its own test because std::clamp would return it unchanged.
float Clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }
}  // namespace

AudioSource::~AudioSource() {
  if (system_) system_->Remove(*this);
}

void AudioSource::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_clip", _clip);
  v.Field("_output", _output);
  v.Field("_volume", _volume);
  v.Field("_pitch", _pitch);
  v.Field("_loop", _loop);
  v.Field("_mute", _mute);
  v.Field("_playOnAwake", _playOnAwake);
  v.Field("_spatialBlend", _spatialBlend);
  v.Field("_rolloff", _rolloff);
  v.Field("_minDistance", _minDistance);
  v.Field("_maxDistance", _maxDistance);
}

// Returns null when the source is not active and enabled or no audio system exists; Play() and
// PlayOneShot() then do nothing. Joining here as well as in OnEnable() covers a system created
// after the source was enabled.
AudioSystem* AudioSource::Join() {
  if (!system_ && IsActiveAndEnabled()) {
    if (AudioSystem* system = AudioSystem::TryCurrent()) system->Add(*this);
  }
  return system_;
}

void AudioSource::OnEnable() {
  Join();
  if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // Must come before Remove(), as stopping voices needs system_.
  Stop();
  paused_ = false;
  if (system_) system_->Remove(*this);
}

// Setting the same clip again leaves it playing. A new clip is not started, and one-shots carry
// on.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == _clip) return;
  if (voice_ != kNoVoice && system_) system_->Backend().Stop(voice_);
  voice_ = kNoVoice;
  _clip = std::move(clip);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup group) {
  _output = std::move(group);
  ApplyMix();
}

void AudioSource::SetVolume(float volume) {
  _volume = Clamp01(volume);
  ApplyMix();
}

// Running voices keep their rate, since the back-end takes a pitch only when a voice starts.
void AudioSource::SetPitch(float pitch) { _pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.1f, 3.0f); }

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  if (voice_ != kNoVoice && system_) system_->Backend().SetLoop(voice_, loop);
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  ApplyMix();
}

void AudioSource::SetSpatialBlend(float blend) {
  _spatialBlend = Clamp01(blend);
  ApplyMix();
}

// Computes the gain and pan shared by all voices of this source; a one-shot's own scale is applied
// by the caller.
void AudioSource::Mix(const AudioSystem::Ears& ears, float& gain, float& pan) const {
  gain = _mute ? 0.0f : _volume * _output.Gain();
  pan = 0.0f;
  if (_spatialBlend <= 0.0f || !ears.present) return;
  const glm::vec3 offset = GetTransform().Position() - ears.position;
  const float distance = glm::length(offset);
  const float attenuation = DistanceAttenuation(_rolloff, distance, _minDistance, _maxDistance);
  // Blends between no fading and full fading: attenuation 0.25 at blend 0.5 gives 1 + 0.5 * (0.25
  // - 1) = 0.625.
  gain *= 1.0f + _spatialBlend * (attenuation - 1.0f);
  // Pan is how far the source's direction points to the listener's right. At almost zero distance
  // there is no direction to divide out, so it stays centred.
  if (distance > 1e-4f) pan = _spatialBlend * std::clamp(glm::dot(offset / distance, ears.right), -1.0f, 1.0f);
}

// Callers must have joined a system first.
VoiceId AudioSource::StartVoice(const AudioClip& clip, float scale, bool loop) {
  float gain = 0.0f;
  float pan = 0.0f;
  Mix(system_->Listener(), gain, pan);
  VoiceStart start;
  start.gain = gain * scale;
  start.pan = pan;
  start.pitch = _pitch;
  start.loop = loop;
  // A one-shot on a paused source therefore starts paused and waits for UnPause().
  start.paused = paused_ || system_->AllPaused();
  return system_->Backend().Play(clip, start);
}

void AudioSource::Play() {
  if (!Join()) return;
  AudioBackend& backend = system_->Backend();
  if (voice_ != kNoVoice) backend.Stop(voice_);
  voice_ = kNoVoice;
  // Cleared before the voice starts, or a paused source would start its clip paused.
  paused_ = false;
  if (_clip) voice_ = StartVoice(*_clip, 1.0f, _loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !Join()) return;
  volumeScale = std::max(0.0f, std::isnan(volumeScale) ? 0.0f : volumeScale);
  const VoiceId voice = StartVoice(*clip, volumeScale, false);
  // The scale is kept because each later Refresh() works out the gain afresh.
  if (voice != kNoVoice) oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Stop() {
  if (system_) {
    AudioBackend& backend = system_->Backend();
    if (voice_ != kNoVoice) backend.Stop(voice_);
    for (const OneShot& shot : oneShots_) backend.Stop(shot.voice);
  }
  voice_ = kNoVoice;
  // Clearing keeps the vector's storage for later one-shots.
  oneShots_.clear();
}

void AudioSource::Pause() {
  paused_ = true;
  ApplyPause();
}

void AudioSource::UnPause() {
  paused_ = false;
  ApplyPause();
}

void AudioSource::ApplyPause() {
  if (!system_) return;
  AudioBackend& backend = system_->Backend();
  // Either pause holds the voices, so UnPause() has no audible effect while the whole system is
  // paused.
  const bool paused = paused_ || system_->AllPaused();
  if (voice_ != kNoVoice) backend.SetPaused(voice_, paused);
  for (const OneShot& shot : oneShots_) backend.SetPaused(shot.voice, paused);
}

bool AudioSource::IsPlaying() const {
  if (!system_ || paused_) return false;
  const AudioBackend& backend = system_->Backend();
  // A stored id may belong to a voice that has ended but has not been dropped yet, so the back-end
  // is asked.
  if (voice_ != kNoVoice && backend.IsActive(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& shot) { return backend.IsActive(shot.voice); });
}

float AudioSource::Time() const {
  return system_ && voice_ != kNoVoice ? system_->Backend().Position(voice_) : 0.0f;
}

void AudioSource::ApplyMix() {
  if (system_) Refresh(system_->Listener());
}

// Needs system_ to be set. Ended voices are dropped first, so a silent source returns without
// computing a mix.
void AudioSource::Refresh(const AudioSystem::Ears& ears) {
  AudioBackend& backend = system_->Backend();
  if (voice_ != kNoVoice && !backend.IsActive(voice_)) voice_ = kNoVoice;
  std::erase_if(oneShots_, [&](const OneShot& shot) { return !backend.IsActive(shot.voice); });
  if (voice_ == kNoVoice && oneShots_.empty()) return;
  float gain = 0.0f;
  float pan = 0.0f;
  Mix(ears, gain, pan);
  if (voice_ != kNoVoice) backend.SetMix(voice_, gain, pan);
  for (const OneShot& shot : oneShots_) backend.SetMix(shot.voice, gain * shot.scale, pan);
}

}  // namespace engine
