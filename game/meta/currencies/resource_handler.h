#pragma once
// Resource handlers: one persistent scene singleton per kind of owned thing
// (coins, premium money, skins), each loading on creation and saving on the way
// to the background through DataSaverBase (and on its own changes, where the
// handler says so).
#include "core/data_saver_base.h"

namespace Olvaren::ResourcesFramework {

// Marks a resource handler; the concrete handler is the type parameter so the
// shared accessor hands out the concrete class.
template <class T>
class ResourceSingleton : public DataSaverBase<T> {};

template <class T, class TData>
class ResourceHandler : public ResourceSingleton<T> {
 public:
  using DataType = TData;

  virtual void AddResource(TData addData) = 0;
  virtual void RemoveResource(TData removeData) = 0;
};

}  // namespace Olvaren::ResourcesFramework
