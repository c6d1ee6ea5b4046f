#include "services/analytics/social_analytics.h"

#include "core/singleton_lifetime.h"
#include "engine/core/log.h"
#include "engine/platform/social.h"

ENGINE_DEFINE_TYPE(SocialAnalytics, engine::Component)

void SocialAnalytics::Awake() {
  if (isExsist) {
    engine::Destroy(GetSceneObject());
    return;
  }
  isExsist = true;
  ResetWhenEngineStops([] { isExsist = false; });
  GetSceneObject().GetWorld().KeepAcrossLoads(GetSceneObject());

  engine::Social* social = engine::Engine::Current().GetService<engine::Social>();
  if (social == nullptr) return;
  if (social->IsInitialized()) {
    social->ReportActivation();
    return;
  }
  // Services outlive the engine, so the completion may hold this one; it never touches the component, which may be gone.
  social->Initialize([social] {
    if (social->IsInitialized()) {
      social->ReportActivation();
    } else {
      engine::LogError("Failed to initialize the social SDK");
    }
  });
}
