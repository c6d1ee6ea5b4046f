#pragma once
// AssetLink: a reference to an asset by GUID, resolved through the guids file
// to a project path such as "Assets/Resources/Screens/MenuScreen.json", and
// loaded from the resource folder only when needed ("Screens/MenuScreen").
//  - A link whose path has no "Resources/" part is not a resource link: loads
//    do nothing and asynchronous ones call back at once.
//  - Templates and settings assets share the ".json" extension, so what a link
//    holds is told by Resources on its first load (a template is tried first).
//  - Paths are cached once they are non-empty.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/data_asset.h"
#include "engine/assets/template.h"
#include "presentation/asset_links/asset.h"

namespace engine {
class FieldVisitor;
class SceneObject;
}  // namespace engine

// What a link holds once loaded: a template or a settings asset.
struct LinkedAsset {
  std::shared_ptr<const engine::Template> templateAsset;
  std::shared_ptr<engine::DataAsset> dataAsset;

  explicit operator bool() const { return templateAsset || dataAsset; }
  std::string Name() const;
};

// A fresh copy handed out by GetInstance: a scene object made from a template
// (owned by the world), or a settings asset copied field by field.
struct LinkedInstance {
  engine::SceneObject* sceneObject = nullptr;
  std::shared_ptr<engine::DataAsset> dataAsset;

  explicit operator bool() const { return sceneObject || dataAsset; }
};

class AssetLink : public Asset {
 public:
  static constexpr std::string_view ResourceFolder = "Resources/";

  AssetLink() = default;
  explicit AssetLink(std::string assetGuid) : AssetGuid(std::move(assetGuid)) {}

  std::string AssetGuid;  // authored

  const std::string& FullPath();
  const std::string& ResourcePath();
  const std::string& Name();
  bool IsResourceLink() { return !ResourcePath().empty(); }

  // Held, and the held asset's name (clone marks aside) is this link's name.
  bool IsLoaded() override;
  void Load() override;
  void LoadAsync(std::function<void()> callback) override;
  // A template is let go by unloading every unused asset, since objects made
  // from it may still be alive; a settings asset is unloaded by path.
  void Unload() override;

  LinkedAsset GetAsset();
  void GetAssetAsync(std::function<void(const LinkedAsset&)> callback);
  LinkedInstance GetInstance();
  void GetInstanceAsync(std::function<void(const LinkedInstance&)> callback);

  void Reflect(engine::FieldVisitor& v);

 private:
  enum class AssetType { Unknown, Template, Data };

  // False, with one error, when the resource path would leave the resource folder.
  bool CheckResourcePath();
  void Hold(std::shared_ptr<const engine::Template> loadedTemplate, std::shared_ptr<engine::DataAsset> loadedData);
  static LinkedInstance MakeInstance(const LinkedAsset& asset);

  // Lets a pending load tell that its link is gone; a copy of a link gets its own.
  class LifeToken {
   public:
    LifeToken() : _token(std::make_shared<char>()) {}
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<char> Watch() const { return _token; }

   private:
    std::shared_ptr<char> _token;
  };

  std::string _fullPath;
  std::string _resourcePath;
  std::string _name;
  AssetType _assetType = AssetType::Unknown;
  LinkedAsset _loadedAsset;
  LifeToken _life;
};
