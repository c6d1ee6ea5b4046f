#include "services/ads/mediation_advertisement.h"

#include <utility>

#include "services/ads/mediation_settings.h"

MediationAdvertisement::MediationAdvertisement(engine::AdNetwork& network, const engine::Object& owner)
    : _network(network), _owner(owner) {}

void MediationAdvertisement::Initialize(const AdvertisementSettingsBase* settings, std::function<void()> callback) {
  _mediationSettings = dynamic_cast<const MediationSettings*>(settings);
  _initializeCallback = std::move(callback);
  _network.OnInitialized.Add([this] {
    if (auto callback = std::exchange(_initializeCallback, nullptr)) callback();
  }, &_owner);
  _network.OnRewardReceived.Add([this](const engine::AdUnit& unit, const engine::AdReward&) {
    if (IsRewardedUnit(unit)) AnswerVideo(true);
  }, &_owner);
  _network.OnHidden.Add([this](const engine::AdUnit& unit) {
    if (IsRewardedUnit(unit)) AnswerVideo(false);
  }, &_owner);
  _network.OnDisplayFailed.Add([this](const engine::AdUnit& unit, const engine::AdError&) {
    if (IsRewardedUnit(unit)) AnswerVideo(false);
  }, &_owner);
  _network.Initialize(_mediationSettings ? _mediationSettings->SdkKey : std::string());
}

bool MediationAdvertisement::IsRewardedUnit(const engine::AdUnit& unit) const {
  return _mediationSettings && unit.format == engine::AdFormat::Rewarded &&
         unit.unitId == _mediationSettings->RewardedAdUnitId;
}

bool MediationAdvertisement::IsVideoReady() const {
  return _mediationSettings && _network.IsReady(engine::AdFormat::Rewarded, _mediationSettings->RewardedAdUnitId);
}

void MediationAdvertisement::LoadVideo() {
  if (_mediationSettings) _network.Load(engine::AdFormat::Rewarded, _mediationSettings->RewardedAdUnitId);
}

void MediationAdvertisement::ShowVideo(Answer callback) {
  _rewardedVideoCallback = std::move(callback);
  if (_mediationSettings) _network.Show(engine::AdFormat::Rewarded, _mediationSettings->RewardedAdUnitId);
}

void MediationAdvertisement::AnswerVideo(bool isSuccess) {
  if (auto callback = std::exchange(_rewardedVideoCallback, nullptr)) callback(isSuccess);
}
