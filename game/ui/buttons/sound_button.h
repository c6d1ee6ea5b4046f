#pragma once
// A button that plays one of its click sounds, picked at random, on each click.
#include <string>
#include <vector>

#include "ui/buttons/button_base.h"

class SoundButton : public ButtonBase {
  ENGINE_TYPE(SoundButton)

 public:
  void Click() override;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  std::vector<std::string> _clickSounds;  // effect names
};
