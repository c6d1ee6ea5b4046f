#pragma once
#include <functional>

// Something authored data refers to and that is loaded on first need.
// Dispose() is the explicit end of its use: it unloads.
class Asset {
 public:
  virtual ~Asset() = default;

  virtual bool IsLoaded() = 0;
  virtual void Load() = 0;
  // The callback runs once, maybe at once, maybe on a later frame.
  virtual void LoadAsync(std::function<void()> callback) = 0;
  virtual void Unload() = 0;
  virtual Asset& Copy() { return *this; }

  void Dispose() { Unload(); }
};
