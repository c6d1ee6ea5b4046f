#pragma once
// The test network's full-screen card, drawn by the interface toolkit over the
// game: a dimmed backdrop that takes every tap, a panel with the ad's title and
// countdown, and a close button that works once the network allows it. A tap on
// the panel is the ad's click. The network builds it when a card goes up and
// destroys it when the card closes; it reads the card's state every frame.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class Button;
class DesktopAdNetwork;
class Text;
class World;

class TestAdCardView final : public Component {
  ENGINE_TYPE(TestAdCardView)
 public:
  static constexpr int kSortingOrder = 30000;  // over every screen and popup
  static constexpr const char* kObjectName = "TestAdCard";

  // A root object under its own canvas, kept across scene loads; shown at once.
  static TestAdCardView& Build(World& world, DesktopAdNetwork& network);

  // The network is going away: the view stops reading it.
  void Detach() { network_ = nullptr; }

  // What the countdown line says now.
  const std::string& CountdownText() const;

 protected:
  void Update() override;

 private:
  void Refresh();

  DesktopAdNetwork* network_ = nullptr;
  Ref<Text> title_;
  Ref<Text> countdown_;
  Ref<Button> close_;
};

}  // namespace engine
