/*
 * Gives the engine a pointer to each fake; ads and web also join the frame loop, because their
 * queued answers are raised in ProcessInput.
 */
#include "engine/platform/fake_platform.h"

namespace engine {

void FakePlatform::Register(Engine& engine) {
  engine.SetService<Haptics>(&haptics);
  engine.SetService<AdNetwork>(&ads);
  engine.SetService<Analytics>(&analytics);
  engine.SetService<Attribution>(&attribution);
  engine.SetService<Social>(&social);
  engine.SetService<NotificationRegistrar>(&notifications);
  engine.SetService<WebRequests>(&web);
  engine.SetService<DeviceFacts>(&device);
  engine.AddSystem(ads);
  engine.AddSystem(web);
}

}  // namespace engine
