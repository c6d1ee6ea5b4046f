#pragma once
// A settings asset: a reflected object loaded from a JSON file under
// assets/Resources and shared by everything that loads the same path.
//
//   {"type": "CurvesStorage", "fields": {"_duration": 0.5, "_curve": {...}}}
//
// "type" is the registered class name (the class derives from DataAsset and has
// ENGINE_TYPE); "fields" holds what its Reflect lists, missing fields keep their
// defaults. Name() is the file name without folder and extension. Assets are
// held by std::shared_ptr; Resources keeps one per path until it is unloaded.
#include <string>

#include "engine/core/reflected.h"

namespace engine {

class DataAsset : public Reflected {
  ENGINE_TYPE(DataAsset)

 public:
  const std::string& Name() const { return name_; }
  const std::string& ResourcePath() const { return resourcePath_; }  // e.g. "Data/GameSettings"
  // Set by the loader; the name follows from the path.
  void SetResourcePath(std::string path);

 private:
  std::string resourcePath_;
  std::string name_;
};

}  // namespace engine
