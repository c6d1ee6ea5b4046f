#include "services/ads/advertisement_manager.h"

#include <utility>

#include "core/time_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/platform/device_facts.h"
#include "presentation/sound/sound_manager.h"
#include "services/ads/dummy_advertisement.h"

ENGINE_DEFINE_TYPE(AdvertisementManager, engine::Component)

namespace {

// A device that cannot tell counts as connected: the network itself answers then.
bool HasConnection() {
  const auto* device = engine::Engine::Current().GetService<engine::DeviceFacts>();
  return device == nullptr || device->Reachability() != engine::NetworkReachability::None;
}

}  // namespace

void AdvertisementManager::Reflect(engine::FieldVisitor& v) {
  SceneSingleton<AdvertisementManager>::Reflect(v);
  v.Field("platformSettings", platformSettings);
}

void AdvertisementManager::Initialize() {
  AdvertisementSettingsBase* settings = platformSettings ? platformSettings->Value() : nullptr;
  if (settings) currentAdvertisement = settings->NewImplementation(*this);
  if (!currentAdvertisement) currentAdvertisement = std::make_unique<DummyAdvertisement>();
  currentAdvertisement->Initialize(settings, [this] { LoadRewardedVideo(); });
}

void AdvertisementManager::LoadRewardedVideo() {
  if (!currentAdvertisement->IsVideoReady()) currentAdvertisement->LoadVideo();
}

void AdvertisementManager::ShowVideo(std::function<void(bool)> showCallback, const std::string& /*placement*/) {
  auto answer = [callback = std::move(showCallback)](bool isSuccess) {
    if (callback) callback(isSuccess);
  };
  if (!HasConnection()) {
    ShowNoInternet();
    answer(false);
    return;
  }
  if (!currentAdvertisement->IsVideoReady()) {
    LoadRewardedVideo();
    ShowNoVideo();
    answer(false);
    return;
  }
  PauseGame();
  currentAdvertisement->ShowVideo([this, answer](bool isSuccess) {
    ResumeGame();
    LoadRewardedVideo();
    answer(isSuccess);
  });
}

void AdvertisementManager::PauseGame() {
  TimeManager::Instance().SetTimeScale(0.0f);
  SoundManager::Instance().PauseAll();
}

void AdvertisementManager::ResumeGame() {
  TimeManager::Instance().SetDefaultImmediate();
  SoundManager::Instance().ResumeAll();
}
