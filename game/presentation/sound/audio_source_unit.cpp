/*
 * Plays clips on one audio source and stops them through a routine that can fade first. Play and
 * Stop both do nothing without a source. Stop starts StopRoutine, which restores the volume, frees
 * the unit and only then runs the callback.
 */
#include "presentation/sound/audio_source_unit.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/engine.h"

ENGINE_DEFINE_TYPE(AudioSourceUnit, engine::Component)

namespace {
// Each faded frame takes this share of the starting volume: about five frames.
constexpr float kFadeStep = 0.2f;
}  // namespace

bool AudioSourceUnit::IsPlaying() const {
  const engine::AudioSource* source = audioSource.Get();
  return source && (source->IsPlaying() || source->IsPaused());
}

bool AudioSourceUnit::IsStopping() const {
  engine::Engine* running = engine::Engine::TryCurrent();
  // The handle alone proves nothing, since Stop can store it after an unfaded routine has already
  // finished; the engine is asked whether it still runs.
  return _stopRoutine && running && running->GetRoutines().IsRunning(_stopRoutine);
}

std::string AudioSourceUnit::Name() const {
  const engine::AudioSource* source = audioSource.Get();
  return source && source->Clip() ? source->Clip()->Name() : std::string();
}

void AudioSourceUnit::Play(const std::shared_ptr<engine::AudioClip>& clip, std::optional<PlaybackSettings> settings) {
  engine::AudioSource* source = audioSource.Get();
  if (source == nullptr) return;
  if (source->Clip() != clip) source->SetClip(clip);
  // Applied before every start, since a reused unit still carries the volume and loop flag of its
  // last sound.
  settings.value_or(PlaybackSettings::Default()).ApplySettings(*source);
  source->Play();
}

void AudioSourceUnit::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip) {
  if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(clip);
}

void AudioSourceUnit::Stop(bool isSafe) {
  if (IsStopping() || audioSource.Get() == nullptr) return;
  _stopRoutine = StartRoutine(StopRoutine(isSafe));
}

engine::Routine AudioSourceUnit::StopRoutine(bool isSafe) {
  engine::AudioSource* source = audioSource.Get();
  const float reference = source->Volume();
  if (isSafe) {
    while (source->Volume() > 0.0f) {
      // Subtracts a share of the starting volume, so a fade lasts equally long at any level: from
      // 0.5 it goes to 0.4, then 0.3.
      source->SetVolume(source->Volume() - kFadeStep * reference);
      co_await engine::NextFrame{};
    }
  }
  source->Stop();
  // A unit stopped while paused must come back free.
  source->UnPause();
  // Undoes the fade, or the unit would stay at zero volume.
  source->SetVolume(reference);
  // Cleared first: the callback may start a new stop on this unit.
  _stopRoutine = {};
  // Moved to a local and cleared before the call, so a callback set from inside it is kept for the
  // next stop.
  std::function<void()> stopped = std::move(_onStopped);
  _onStopped = nullptr;
  if (stopped) stopped();
}

void AudioSourceUnit::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("audioSource", audioSource);
}
