#pragma once
// ScriptableSingleton<T>: the one settings asset named after T's class (resource
// path = the class name, no folder), loaded on the first call of Instance().
// Missing, it logs "Can't find resource of <class>" and a blank T with default
// values stands in. Lifetime: see singleton_lifetime.h.
#include <memory>
#include <string>

#include "core/singleton_lifetime.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

template <class T>
class ScriptableSingleton : public engine::DataAsset {
 public:
  static T& Instance() {
    if (!instance) {
      engine::Resources* resources = engine::Resources::TryCurrent();
      instance = resources ? resources->Load<T>(ScriptableName()) : nullptr;
      if (!instance) {
        engine::LogError("Can't find resource of " + ScriptableName());
        instance = std::make_shared<T>();
      }
      ResetWhenEngineStops([] { instance.reset(); });
    }
    return *instance;
  }

 protected:
  static const std::string& ScriptableName() { return T::StaticType().name; }

 private:
  static inline std::shared_ptr<T> instance;
};
