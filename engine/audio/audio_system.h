#pragma once
// engine::AudioSystem: the service between sources and the back-end. The host
// or test fixture makes one over a back-end and registers it:
//   engine.AddSystem(audio); engine.SetService<engine::AudioSystem>(&audio);
// Each frame (in the drawing step, once listeners have moved) it advances the
// back-end by real time, so sound ignores the time scale, and pushes every
// source's loudness: volume x mixer groups x distance.
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_backend.h"
#include "engine/scene/engine.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem final : public EngineSystem {
 public:
  // Neither is owned; both outlive the system.
  AudioSystem(AudioBackend& backend, const Time& time);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The current engine's; null when none is registered (sources stay silent).
  static AudioSystem* TryCurrent();

  AudioBackend& Backend() const { return backend_; }

  // Freezes every source where it is (an advertisement plays); sounds started
  // meanwhile wait too. Sources still count as playing.
  void PauseAll();
  void ResumeAll();
  bool AllPaused() const { return allPaused_; }

  void Draw() override;

 private:
  friend class AudioListener;
  friend class AudioSource;

  struct Ears {
    bool present = false;
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
  };

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Add(AudioListener& listener);
  void Remove(AudioListener& listener);
  Ears Listener() const;

  AudioBackend& backend_;
  const Time& time_;
  std::vector<AudioSource*> sources_;  // enabled ones; each leaves in OnDisable
  std::vector<AudioListener*> listeners_;
  bool allPaused_ = false;
};

}  // namespace engine
