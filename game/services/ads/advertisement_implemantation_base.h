#pragma once
// The adapter between the advertisement manager and an ad network. Answers
// (the bool callbacks) may come at once or on a later frame.
#include <functional>

class AdvertisementSettingsBase;

class AdvertisementImplemantationBase {
 public:
  using Answer = std::function<void(bool)>;

  virtual ~AdvertisementImplemantationBase() = default;

  virtual bool IsVideoReady() const = 0;
  // The callback runs when the network is ready to load.
  virtual void Initialize(const AdvertisementSettingsBase* settings, std::function<void()> callback) = 0;
  // true: the reward was earned.
  virtual void ShowVideo(Answer callback) = 0;
  virtual void LoadVideo() = 0;
};
