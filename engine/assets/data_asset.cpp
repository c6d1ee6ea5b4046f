/*
 * Defines the settings asset base type and derives an asset's name from its path.
 */
#include "engine/assets/data_asset.h"

namespace engine {

ENGINE_DEFINE_ABSTRACT_TYPE(DataAsset, Reflected)

void DataAsset::SetResourcePath(std::string path) {
  resourcePath_ = std::move(path);
  const size_t slash = resourcePath_.rfind('/');
  // "Data/GameSettings" becomes "GameSettings"; a path without a slash is the name itself.
  name_ = slash == std::string::npos ? resourcePath_ : resourcePath_.substr(slash + 1);
}

}  // namespace engine
