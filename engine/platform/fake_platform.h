#pragma once
// engine::FakePlatform: every platform service's scripted fake in one bundle, so a test
// fixture registers them all with one call and tests reach each by name.
#include "engine/platform/fake_ad_network.h"
#include "engine/platform/fake_analytics.h"
#include "engine/platform/fake_attribution.h"
#include "engine/platform/fake_device_facts.h"
#include "engine/platform/fake_haptics.h"
#include "engine/platform/fake_notification_registrar.h"
#include "engine/platform/fake_social.h"
#include "engine/platform/fake_web_requests.h"

namespace engine {

struct FakePlatform {
  // Sets each fake as its interface's service and adds the ones that take part in frames.
  // The bundle must outlive the engine.
  void Register(Engine& engine);

  FakeHaptics haptics;
  FakeAdNetwork ads;
  FakeAnalytics analytics;
  FakeAttribution attribution;
  FakeSocial social;
  FakeNotificationRegistrar notifications;
  FakeWebRequests web;
  FakeDeviceFacts device;
};

}  // namespace engine
