#pragma once
// A door that needs key cards: every condition must hold, checked in order;
// the first one that fails is reported through the level. Cards are kept.
#include <vector>

#include "world/triggers/open_door_trigger.h"
#include "world/triggers/open_key_card_info.h"

class KeyCardDoorTrigger : public OpenDoorTrigger {
  ENGINE_TYPE(KeyCardDoorTrigger)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  const std::vector<OpenKeyCardInfo>& OpenConditions() const { return _openConditions; }

 protected:
  bool CanOpen() override;

 private:
  std::vector<OpenKeyCardInfo> _openConditions;
};
