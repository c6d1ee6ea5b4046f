#pragma once

// Singletons are initialised once by their base when first asked for.
class IInitable {
 public:
  virtual ~IInitable() = default;
  virtual void Initialize() = 0;
};
