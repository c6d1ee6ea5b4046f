/*
 * Simulates playback as a list of voices whose positions move only in Update. Play appends a voice
 * and the setters change it by id; an unknown id is ignored. Update advances the voices it has
 * already seen, wraps or ends those that are due, and then counts the new ones as settled.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {
// Sums of frame times drift a little; a clip that is due ends on that frame.
constexpr double kEndSlack = 1e-6;
}  // namespace

VoiceId NullAudioBackend::Play(const AudioClip& clip, const VoiceStart& start) {
  const AudioFileInfo* info = clip.Info();
  if (!info) return kNoVoice;
  Voice voice;
  voice.id = next_++;
  voice.clip = clip.ResourcePath();
  voice.length = static_cast<double>(info->frames) / info->frequency;
  voice.gain = start.gain;
  voice.pan = start.pan;
  voice.pitch = start.pitch;
  voice.loop = start.loop;
  voice.paused = start.paused;
  voices_.push_back(std::move(voice));
  ++started_;
  return voices_.back().id;
}

// The pointer leads into voices_, so it holds only until a voice is added or removed.
const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
  return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

void NullAudioBackend::Stop(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  // Keeps the settled prefix exact: with 3 settled, stopping index 1 leaves 2. Otherwise the next
  // Update would count a newer voice as settled.
  if (static_cast<size_t>(it - voices_.begin()) < settled_) --settled_;
  voices_.erase(it);
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (Voice* v = Find(voice)) v->paused = paused;
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

void NullAudioBackend::SetMix(VoiceId voice, float gain, float pan) {
  if (Voice* v = Find(voice)) {
    v->gain = gain;
    v->pan = pan;
  }
}

float NullAudioBackend::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? static_cast<float>(v->position) : 0.0f;
}

void NullAudioBackend::Update(float seconds) {
  // A voice started during this frame begins to sound from the next one.
  for (size_t i = 0; i < settled_; ++i) {
    Voice& v = voices_[i];
    if (v.paused) continue;
    v.position += static_cast<double>(seconds) * v.pitch;
    if (v.position + kEndSlack < v.length) continue;
    // A 2 s loop that reaches 2.1 goes on from 0.1. A loop of zero length ends instead, since fmod
    // by zero gives no number.
    if (v.loop && v.length > 0.0) v.position = std::fmod(v.position + kEndSlack, v.length);
    else v.id = kNoVoice;
  }
  // Ended voices are only marked in the loop above, so its indices stay valid; erasing here keeps
  // the oldest-first order.
  std::erase_if(voices_, [](const Voice& v) { return v.id == kNoVoice; });
  settled_ = voices_.size();
}

}  // namespace engine
