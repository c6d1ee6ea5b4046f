/*
 * Records a store address only once the shared address check has accepted it.
 */
#include "engine/platform/fake_device_facts.h"

#include "engine/platform/web_address.h"

namespace engine {

bool FakeDeviceFacts::OpenStorePage(std::string_view url) {
  if (!AcceptStorePageAddress(url)) return false;
  opened_.emplace_back(url);
  return true;
}

}  // namespace engine
