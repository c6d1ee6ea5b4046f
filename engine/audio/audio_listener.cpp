/*
 * Registers the listener with the current audio system when enabled, and on disable leaves the
 * system it joined.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace engine {

ENGINE_DEFINE_TYPE(AudioListener, Component)

void AudioListener::OnEnable() {
  if (AudioSystem* system = AudioSystem::TryCurrent()) system->Add(*this);
}

void AudioListener::OnDisable() {
  if (system_) system_->Remove(*this);
}

}  // namespace engine
