#pragma once
// engine::AudioListener: the ears, usually on the camera. Spatial sources fade
// and pan by their position relative to the first enabled listener; with none,
// every source is heard as if it were not spatial.
#include "engine/scene/component.h"

namespace engine {

class AudioSystem;

class AudioListener final : public Component {
  ENGINE_TYPE(AudioListener)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
};

}  // namespace engine
