#pragma once
// engine::FakeAttribution: remembers what the game started it with (the key only by length).
#include <string>

#include "engine/platform/attribution.h"

namespace engine {

class FakeAttribution final : public Attribution {
 public:
  void Initialize(std::string_view developerKey, std::string_view appId) override {
    keyLength_ = developerKey.size();
    appId_ = appId;
    ++initializeCalls_;
  }
  void Start() override { ++startCalls_; }

  size_t KeyLength() const { return keyLength_; }
  const std::string& AppId() const { return appId_; }
  int InitializeCalls() const { return initializeCalls_; }
  int StartCalls() const { return startCalls_; }

 private:
  size_t keyLength_ = 0;
  std::string appId_;
  int initializeCalls_ = 0;
  int startCalls_ = 0;
};

}  // namespace engine
