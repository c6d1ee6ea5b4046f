/*
 * Plays clips through SDL_mixer and maps voice ids to mixer channels. Play gets a decoded, if
 * needed resampled, sound from the cache, finds a free channel, starts it and records the voice in
 * that channel's slot. The other calls look the slot up by id and do nothing for a voice that has
 * ended. Update must run each frame: it advances the positions, which are counted here and not
 * read from the mixer, restarts loops that ran out and frees the slots of finished voices.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kFirstMixChannels = 16;
// Two bytes per 16-bit sample, so a stereo frame takes 4 bytes.
constexpr int kBytesPerFrame = kChannels * 2;

// A gain of 0.5 gives 64 of 128. The clamp also matters below zero, where Mix_Volume would only
// report the volume and not set it.
int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Equal loudness at the centre; the far side fades out as the pan moves over.
void Pan(int channel, float pan) {
  // A pan of 0.5 gives left 128 and right 255; the centre gives 255 on both sides.
  pan = std::clamp(pan, -1.0f, 1.0f);
  const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
  const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(channel, left, right);
}

}  // namespace

struct SdlAudioBackend::State {
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> samples;  // owns a pitched copy's data; empty for a decoded file
    double seconds = 0.0;          // at the pitch it was made for
  };
  struct Channel {
    VoiceId voice = kNoVoice;
    const Sound* sound = nullptr;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
    double position = 0.0;  // seconds of the clip played
  };

  // Channels point at these entries. An unordered_map keeps its elements in place when it grows,
  // and nothing is erased before the back-end closes, so the pointers stay good.
  std::unordered_map<std::string, Sound> sounds;  // by file, then by file and pitch
  std::unordered_set<std::string> failed;         // decode errors already reported
  // Index i is mixer channel i; kNoVoice marks a free slot.
  std::vector<Channel> channels;
  VoiceId next = 1;

  // The order matters: channels stop before their chunks are freed, and chunks go while the mixer
  // is still open. The sample vectors are destroyed after this body, when nothing plays from them.
  ~State() {
    Mix_HaltChannel(-1);
    for (auto& [key, sound] : sounds) Mix_FreeChunk(sound.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int Find(VoiceId voice) const {
    // Free slots hold kNoVoice too, so without this test the empty id would match one of them.
    if (voice == kNoVoice) return -1;
    for (size_t i = 0; i < channels.size(); ++i) {
      if (channels[i].voice == voice) return static_cast<int>(i);
    }
    return -1;
  }

  // A file that failed once is not tried again, so a missing sound costs one log line and not one
  // per play.
  const Sound* Decoded(const std::string& file) {
    if (auto it = sounds.find(file); it != sounds.end()) return &it->second;
    if (failed.contains(file)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
      failed.insert(file);
      LogError("Cannot decode sound file " + file + ": " + Mix_GetError());
      return nullptr;
    }
    // The chunk is already in the device format: 176400 bytes / 4 / 44100 is 1 second.
    const double seconds = static_cast<double>(chunk->alen) / kBytesPerFrame / kFrequency;
    return &sounds.emplace(file, Sound{chunk, {}, seconds}).first->second;
  }

  // SDL_mixer has no rate control, so a pitched sound is a resampled copy.
  const Sound* Pitched(const std::string& file, float pitch) {
    const Sound* base = Decoded(file);
    // Pitch is rounded to hundredths so that nearly equal pitches share a copy: 1.004 becomes 100
    // and uses the decoded sound itself, 1.5 becomes 150 and gets the key suffix "@150".
    const int hundredths = static_cast<int>(std::lround(pitch * 100.0f));
    if (!base || hundredths == 100) return base;
    const std::string key = file + "@" + std::to_string(hundredths);
    if (auto it = sounds.find(key); it != sounds.end()) return &it->second;
    const double rate = hundredths / 100.0;
    const auto* in = reinterpret_cast<const int16_t*>(base->chunk->abuf);
    const size_t frames = base->chunk->alen / kBytesPerFrame;
    // At rate 1.5, 300 input frames become 200, so the copy is shorter and sounds higher.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(frames / rate));
    Sound sound;
    sound.samples.resize(outFrames * kChannels);
    for (size_t i = 0; i < outFrames; ++i) {
      const double at = i * rate;
      // Linear interpolation between two neighbouring frames: at rate 1.5, output frame 3 lies at
      // 4.5 and takes half each of input frames 4 and 5. Both indices stop at the last frame.
      const size_t a = std::min(static_cast<size_t>(at), frames - 1);
      const size_t b = std::min(a + 1, frames - 1);
      const double t = at - static_cast<double>(a);
      for (int c = 0; c < kChannels; ++c) {
        sound.samples[i * kChannels + c] =
            static_cast<int16_t>(std::lround(in[a * kChannels + c] * (1.0 - t) + in[b * kChannels + c] * t));
      }
    }
    // The chunk refers to the samples without copying them. Moving the Sound into the map moves
    // the vector's buffer along with it, so the chunk's pointer stays valid.
    sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()),
                                    static_cast<Uint32>(sound.samples.size() * sizeof(int16_t)));
    if (!sound.chunk) return base;
    sound.seconds = static_cast<double>(outFrames) / kFrequency;
    return &sounds.emplace(key, std::move(sound)).first->second;
  }

  // A slot must be free in both records: a channel whose sound has ended still belongs to its
  // voice until Update releases it.
  int FreeChannel() {
    for (size_t i = 0; i < channels.size(); ++i) {
      if (channels[i].voice == kNoVoice && !Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    }
    const int first = static_cast<int>(channels.size());
    // Doubling keeps the running channels: 16 become 32 and index 16, the first new one, is
    // returned. The slots are resized to what the mixer really granted.
    channels.resize(Mix_AllocateChannels(first * 2));
    return static_cast<int>(channels.size()) > first ? first : -1;
  }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogInfo(std::string("No sound device (") + SDL_GetError() + "): playing silently");
    return nullptr;
  }
  // No format changes are allowed here, because the length and resampling arithmetic relies on
  // exactly this rate, sample type and channel count.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
    LogInfo(std::string("No sound device (") + Mix_GetError() + "): playing silently");
    // No State exists yet to undo the initialisation, so it is done by hand.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Without the Ogg decoder WAV still plays; an .ogg clip reports its own failure.
  Mix_Init(MIX_INIT_OGG);
  // Made only after the device is open, since its destructor closes the mixer and the audio
  // subsystem.
  auto state = std::make_unique<State>();
  state->channels.resize(Mix_AllocateChannels(kFirstMixChannels));
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(state)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here because the unique_ptr needs the complete State to delete it.
SdlAudioBackend::~SdlAudioBackend() = default;

VoiceId SdlAudioBackend::Play(const AudioClip& clip, const VoiceStart& start) {
  if (!clip.Info()) return kNoVoice;
  const State::Sound* sound = state_->Pitched(clip.FilePath(), start.pitch);
  if (!sound) return kNoVoice;
  const int channel = state_->FreeChannel();
  if (channel < 0) {
    LogError("No free sound channel for " + clip.ResourcePath());
    return kNoVoice;
  }
  // A voice that starts paused must not be heard for the moment before the pause.
  Mix_Volume(channel, start.paused ? 0 : MixVolume(start.gain));
  Pan(channel, start.pan);
  if (Mix_PlayChannel(channel, sound->chunk, start.loop ? -1 : 0) < 0) {
    LogError("Cannot play " + clip.ResourcePath() + ": " + Mix_GetError());
    return kNoVoice;
  }
  // Mix_Pause acts only on a channel that is playing, so it has to follow the start; then the real
  // volume can be set unheard.
  if (start.paused) {
    Mix_Pause(channel);
    Mix_Volume(channel, MixVolume(start.gain));
  }
  // Filled in only after the mixer accepted the sound, so a failed start leaves the slot free.
  State::Channel& slot = state_->channels[channel];
  slot = {state_->next++, sound, std::clamp(start.pitch, 0.1f, 3.0f), start.loop, start.paused, 0.0};
  return slot.voice;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  const int channel = state_->Find(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  state_->channels[channel].voice = kNoVoice;
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
  const int channel = state_->Find(voice);
  if (channel < 0) return;
  if (paused) Mix_Pause(channel);
  else Mix_Resume(channel);
  state_->channels[channel].paused = paused;
}

void SdlAudioBackend::SetLoop(VoiceId voice, bool loop) {
  const int channel = state_->Find(voice);
  if (channel < 0) return;
  State::Channel& slot = state_->channels[channel];
  if (slot.loop == loop) return;
  slot.loop = loop;
  if (loop) {
    // A one-pass voice is restarted by Update when it ends.
    Mix_ExpireChannel(channel, -1);
    return;
  }
  // The channel loops forever; let it finish the pass it is in.
  const double length = slot.sound->seconds * slot.pitch;
  const double left = (length - std::fmod(slot.position, length)) / slot.pitch;
  // At least 1 ms, because zero would remove the time limit and the loop would go on.
  Mix_ExpireChannel(channel, std::max(1, static_cast<int>(std::lround(left * 1000.0))));
}

void SdlAudioBackend::SetMix(VoiceId voice, float gain, float pan) {
  const int channel = state_->Find(voice);
  if (channel < 0) return;
  Mix_Volume(channel, MixVolume(gain));
  Pan(channel, pan);
}

bool SdlAudioBackend::IsActive(VoiceId voice) const {
  const int channel = state_->Find(voice);
  // A paused channel still counts as playing for the mixer. A looping voice whose pass has run out
  // stays active until Update restarts it.
  return channel >= 0 && (Mix_Playing(channel) || state_->channels[channel].loop);
}

float SdlAudioBackend::Position(VoiceId voice) const {
  const int channel = state_->Find(voice);
  return channel < 0 ? 0.0f : static_cast<float>(state_->channels[channel].position);
}

void SdlAudioBackend::Update(float seconds) {
  for (size_t i = 0; i < state_->channels.size(); ++i) {
    State::Channel& slot = state_->channels[i];
    if (slot.voice == kNoVoice) continue;
    const int channel = static_cast<int>(i);
    const double length = slot.sound->seconds * slot.pitch;
    // Real time times pitch gives clip time: 0.1 s at pitch 2 moves 0.2 s.
    if (!slot.paused) slot.position += seconds * slot.pitch;
    if (Mix_Playing(channel)) {
      if (slot.loop && length > 0.0) slot.position = std::fmod(slot.position, length);
    } else if (slot.loop && Mix_PlayChannel(channel, slot.sound->chunk, -1) >= 0) {
      slot.position = 0.0;
    } else {
      slot.voice = kNoVoice;
    }
  }
}

}  // namespace engine
