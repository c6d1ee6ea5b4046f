#pragma once

// The default skin store; DummyCall brings it up: it loads its saved data and
// makes sure the default skin is owned.
class ISkinStoreService {
 public:
  virtual ~ISkinStoreService() = default;
  virtual void DummyCall() = 0;
};
