#pragma once
// Builds a settings asset from its document ({"type": ..., "fields": {...}},
// see data_asset.h). Null without a word when the document has no "type" (it is
// a template); null with one error when the class is unknown or not a DataAsset.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/data_asset.h"

namespace engine {

class AssetSource;

std::shared_ptr<DataAsset> ParseDataAsset(const nlohmann::json& document, const std::string& file,
                                          const std::string& resourcePath, AssetSource* resources);

}  // namespace engine
