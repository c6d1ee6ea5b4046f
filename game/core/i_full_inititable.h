#pragma once
#include "core/i_initable.h"

// Level-scoped parts: their owner initialises and disposes them explicitly,
// nothing calls these on its own.
class IFullInititable : public IInitable {
 public:
  virtual void Dispose() = 0;
};
