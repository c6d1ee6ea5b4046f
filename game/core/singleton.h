#pragma once
// Singleton<T>: the one plain T, made with its parameterless constructor and
// initialised on the first call of Instance(). Lifetime: see singleton_lifetime.h.
#include <memory>

#include "core/i_initable.h"
#include "core/singleton_lifetime.h"

template <class T>
class Singleton : public IInitable {
 public:
  void Initialize() override {}
  // Calling it through Instance() brings the singleton up at that point.
  void DummyCall() {}

  static T& Instance() {
    if (!instance) {
      // Stored before Initialize, so an Initialize that reaches Instance()
      // gets this object rather than making a second one.
      instance = std::make_unique<T>();
      ResetWhenEngineStops([] { instance.reset(); });
      static_cast<IInitable&>(*instance).Initialize();
    }
    return *instance;
  }

 protected:
  Singleton() = default;

 private:
  static inline std::unique_ptr<T> instance;
};
