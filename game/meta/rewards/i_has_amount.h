#pragma once
#include <cstdint>

namespace Olvaren::ResourcesFramework {

// A reward that is a number of something; screens show Amount instead of Text.
class IHasAmount {
 public:
  virtual ~IHasAmount() = default;
  virtual int32_t Amount() const = 0;
};

}  // namespace Olvaren::ResourcesFramework
