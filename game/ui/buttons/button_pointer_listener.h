#pragma once
// A touch area: each pointer-down the interface reports on its object sends
// _downKey on the event bus, each pointer-up sends _upKey, both with no
// parameters. Readers of the bus take the finger's position from the engine's
// input themselves.
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/pointer_handlers.h"

class ButtonPointerListener : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
  ENGINE_TYPE(ButtonPointerListener)

 public:
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  const std::string& DownKey() const { return _downKey; }
  const std::string& UpKey() const { return _upKey; }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  std::string _downKey;
  std::string _upKey;
};
