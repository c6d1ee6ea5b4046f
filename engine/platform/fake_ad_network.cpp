/*
 * Logs the game's calls as text and keeps a set of ready units that changes through delivered
 * notifications or SetReady. Load and Show only add a line, so neither alters readiness. The
 * constructor subscribes to the same events as the game, which keeps IsReady current by the time a
 * game handler asks.
 */
#include "engine/platform/fake_ad_network.h"

namespace engine {
namespace {

// Builds "Load Rewarded unit-r" from "Load", the format's name and "unit-r".
std::string Call(std::string_view what, AdFormat format, std::string_view unitId) {
  return std::string(what) + " " + std::string(AdFormatName(format)) + " " + std::string(unitId);
}

}  // namespace

FakeAdNetwork::FakeAdNetwork() {
  // The fake's own bookkeeping runs before the game's handlers, which were added later.
  OnInitialized.Add([this] { initialized_ = true; });
  OnLoaded.Add([this](const AdUnit& ad) { SetReady(ad.format, ad.unitId, true); });
  // A failed load also clears a unit that was ready before it.
  OnLoadFailed.Add([this](const AdUnit& ad, const AdError&) { SetReady(ad.format, ad.unitId, false); });
  OnDisplayed.Add([this](const AdUnit& ad) { SetReady(ad.format, ad.unitId, false); });
}

void FakeAdNetwork::Initialize(std::string_view sdkKey) {
  keyLength_ = sdkKey.size();
  calls_.push_back("Initialize");
}

void FakeAdNetwork::Load(AdFormat format, std::string_view unitId) { calls_.push_back(Call("Load", format, unitId)); }

bool FakeAdNetwork::IsReady(AdFormat format, std::string_view unitId) const {
  // Keyed by format and unit together, so one id can be ready in one format and not in another.
  return ready_.contains({format, std::string(unitId)});
}

void FakeAdNetwork::Show(AdFormat format, std::string_view unitId) { calls_.push_back(Call("Show", format, unitId)); }

// The background colour is left out of the recorded line.
void FakeAdNetwork::CreateBanner(std::string_view unitId, BannerPosition position, glm::vec4) {
  calls_.push_back("CreateBanner " + std::string(unitId) + (position == BannerPosition::Top ? " Top" : " Bottom"));
}

void FakeAdNetwork::ShowBanner(std::string_view unitId) { calls_.push_back("ShowBanner " + std::string(unitId)); }

void FakeAdNetwork::HideBanner(std::string_view unitId) { calls_.push_back("HideBanner " + std::string(unitId)); }

// Repeating either setting is harmless: a set ignores a duplicate insert and an erase of something
// absent.
void FakeAdNetwork::SetReady(AdFormat format, std::string_view unitId, bool ready) {
  if (ready) {
    ready_.insert({format, std::string(unitId)});
  } else {
    ready_.erase({format, std::string(unitId)});
  }
}

}  // namespace engine
