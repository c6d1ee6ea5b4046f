/*
 * Turns a parsed JSON document into a settings asset: it finds the class by "type", creates an
 * instance, gives it its path and lets a JsonFieldLoader fill in "fields". A failure before the
 * instance exists returns null; after that the asset is returned whatever the loader met.
 */
#include "engine/assets/data_asset_parser.h"

#include "engine/assets/json_document.h"
#include "engine/assets/json_field_loader.h"
#include "engine/core/log.h"

namespace engine {

std::shared_ptr<DataAsset> ParseDataAsset(const nlohmann::json& document, const std::string& file,
                                          const std::string& resourcePath, AssetSource* resources) {
  if (!document.is_object() || !document.contains("type")) return nullptr;
  const auto& type = document["type"];
  if (!type.is_string()) {
    LogError(file + ": type: expected a settings class name, got " + std::string(DescribeJson(type)));
    return nullptr;
  }
  const std::string& className = type.get_ref<const std::string&>();
  const TypeInfo* info = TypeRegistry::Get().Find(className);
  std::unique_ptr<Reflected> made;
  // The base class is tested before anything is created, which is what makes the static_cast below
  // valid. An unknown class and one of another base both leave `made` null and share one error.
  if (info && info->IsA(DataAsset::StaticType())) made = TypeRegistry::Get().Create(className);
  if (!made) {
    LogError(file + ": type: unknown settings class \"" + className + "\"");
    return nullptr;
  }
  std::shared_ptr<DataAsset> asset(static_cast<DataAsset*>(made.release()));
  // Set before loading, so Name() already answers while the fields are read.
  asset->SetResourcePath(resourcePath);
  JsonFieldLoader loader(file, resources, nullptr);
  for (const auto& [key, value] : document.items()) {
    if (key == "fields") loader.Load(value, "fields", *asset);
    else if (key != "type") LogWarning(file + ": " + key + ": unknown key; ignored");
  }
  return asset;
}

}  // namespace engine
