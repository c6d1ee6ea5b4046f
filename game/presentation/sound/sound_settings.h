#pragma once
// Authored at "SoundSettings". Holds the sound database so the name pickers and
// the manager read one list.
#include <string>

#include "core/scriptable_singleton.h"
#include "presentation/sound/sound_database.h"

class SoundSettings : public ScriptableSingleton<SoundSettings> {
  ENGINE_TYPE(SoundSettings)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  std::string ReviveTimerChangeValueSound;  // effect played on each revive countdown tick
  SoundDatabase soundDatabase;
};
