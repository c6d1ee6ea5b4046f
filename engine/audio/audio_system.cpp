/*
 * Keeps the lists of registered sources and listeners and drives them once a frame. Sources and
 * listeners enter and leave through Add and Remove, and their system_ pointer records the
 * membership. Draw first advances the back-end, then hands the same listener snapshot to each
 * source's Refresh.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/transform.h"

namespace engine {

AudioSystem::AudioSystem(AudioBackend& backend, const Time& time) : backend_(backend), time_(time) {}

AudioSystem::~AudioSystem() {
  // Sources and listeners may outlive the system, so their back pointers are cleared.
  for (AudioSource* source : sources_) source->system_ = nullptr;
  for (AudioListener* listener : listeners_) listener->system_ = nullptr;
}

AudioSystem* AudioSystem::TryCurrent() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetService<AudioSystem>() : nullptr;
}

void AudioSystem::Add(AudioSource& source) {
  // A second Add to the same system would list the source twice and refresh it twice a frame.
  if (source.system_ == this) return;
  sources_.push_back(&source);
  source.system_ = this;
}

void AudioSystem::Remove(AudioSource& source) {
  std::erase(sources_, &source);
  source.system_ = nullptr;
}

void AudioSystem::Add(AudioListener& listener) {
  if (listener.system_ == this) return;
  listeners_.push_back(&listener);
  listener.system_ = this;
}

void AudioSystem::Remove(AudioListener& listener) {
  std::erase(listeners_, &listener);
  listener.system_ = nullptr;
}

// The earliest listener still registered wins; when it leaves, the next in order takes over.
AudioSystem::Ears AudioSystem::Listener() const {
  if (listeners_.empty()) return {};
  const Transform& transform = listeners_.front()->GetTransform();
  return {true, transform.Position(), transform.Right()};
}

void AudioSystem::PauseAll() {
  // Set before the loop, so AllPaused() already gives the new state while ApplyPause runs.
  allPaused_ = true;
  for (AudioSource* source : sources_) source->ApplyPause();
}

void AudioSystem::ResumeAll() {
  allPaused_ = false;
  for (AudioSource* source : sources_) source->ApplyPause();
}

void AudioSystem::Draw() {
  backend_.Update(time_.UnscaledDeltaTime());
  const Ears ears = Listener();
  for (AudioSource* source : sources_) source->Refresh(ears);
}

}  // namespace engine
