/*
 * Delivers ad answers later than the calls that caused them: Post queues a notification,
 * ProcessInput takes the whole queue, and Raise turns each entry into its event. The queue has no
 * lock, so posting and delivery must happen on the same thread.
 */
#include "engine/platform/ad_network.h"

#include <utility>

namespace engine {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::Banner: return "Banner";
  }
  return "Unknown";
}

void AdNetwork::Post(AdNotification notification) { posted_.push_back(std::move(notification)); }

void AdNetwork::ProcessInput() {
  // Handlers may post again; those wait for the next frame.
  std::vector<AdNotification> batch;
  // Swapping empties posted_ before any handler runs, so a handler that posts cannot invalidate
  // the loop's iterators.
  batch.swap(posted_);
  for (const AdNotification& notification : batch) Raise(notification);
}

// The error goes out only with the two failure kinds and the reward only with RewardReceived.
void AdNetwork::Raise(const AdNotification& n) {
  switch (n.kind) {
    case AdNotificationKind::Initialized: OnInitialized.Invoke(); break;
    case AdNotificationKind::Loaded: OnLoaded.Invoke(n.ad); break;
    case AdNotificationKind::LoadFailed: OnLoadFailed.Invoke(n.ad, n.error); break;
    case AdNotificationKind::Displayed: OnDisplayed.Invoke(n.ad); break;
    case AdNotificationKind::DisplayFailed: OnDisplayFailed.Invoke(n.ad, n.error); break;
    case AdNotificationKind::Clicked: OnClicked.Invoke(n.ad); break;
    case AdNotificationKind::Hidden: OnHidden.Invoke(n.ad); break;
    case AdNotificationKind::RewardReceived: OnRewardReceived.Invoke(n.ad, n.reward); break;
  }
}

}  // namespace engine
