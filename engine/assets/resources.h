#pragma once
// Resources: templates and settings assets by resource path, loaded from the
// assets folder's Resources/ on first need and kept until unloaded, plus raw
// files in StreamingAssets/. Made by the host (or a test fixture) and
// registered as a service and a system:
//   engine.SetService<engine::Resources>(&resources); engine.AddSystem(resources);
//
// A resource path is relative to Resources/, "/"-separated, without extension
// ("Prefabs/Enemy" is Resources/Prefabs/Enemy.json). Paths come from data, so
// one that would leave the folder (absolute, "..") is refused with an error.
// Loads return null, without logging, when nothing of the kind is there; a
// file that exists but is malformed logs its errors once and falls back.
// Callers share what is loaded (std::shared_ptr); Unload drops the cache entry,
// UnloadUnusedAssets drops every entry no one else holds.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/asset_source.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/load_request.h"
#include "engine/scene/engine.h"

namespace engine {

class Resources final : public EngineSystem, public AssetSource {
 public:
  // `assetsFolder` holds Resources/ and StreamingAssets/.
  explicit Resources(std::string assetsFolder);
  ~Resources() override;
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // The current Engine's; Current() logs and stops the program when none is set.
  static Resources* TryCurrent();
  static Resources& Current();

  const std::string& AssetsPath() const { return assets_; }
  std::string ResourcesPath() const { return assets_ + "/Resources"; }
  std::string StreamingAssetsPath() const { return assets_ + "/StreamingAssets"; }

  std::shared_ptr<const Template> LoadTemplate(std::string_view path) override;
  // Null when missing or of another type.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(LoadAsset(path, T::StaticType()));
  }
  std::shared_ptr<DataAsset> LoadAsset(std::string_view path, const TypeInfo& type) override;

  std::shared_ptr<const LoadRequest> LoadTemplateAsync(
      std::string_view path, std::function<void(std::shared_ptr<const Template>)> done = {});
  template <class T>
  std::shared_ptr<const LoadRequest> LoadAsync(std::string_view path, std::function<void(std::shared_ptr<T>)> done = {}) {
    return Queue(path, &T::StaticType(), [done = std::move(done)](const LoadRequest& request) {
      if (done) done(std::dynamic_pointer_cast<T>(request.Asset()));
    });
  }

  bool IsLoaded(std::string_view path) const;
  void Unload(std::string_view path);
  void UnloadUnusedAssets();

  // A raw file under StreamingAssets/ as text; nullopt when missing or refused.
  std::optional<std::string> ReadStreamingText(std::string_view path) const;
  // A text asset: Resources/<path>.txt, read whole; nullopt when missing or refused.
  std::optional<std::string> ReadText(std::string_view path) const;

  // Completes the asynchronous loads asked for before this frame.
  void ProcessInput() override;

 private:
  struct Pending {
    std::string path;
    const TypeInfo* type;  // null for a template
    std::shared_ptr<LoadRequest> request;
    std::function<void(const LoadRequest&)> done;
  };

  std::shared_ptr<const LoadRequest> Queue(std::string_view path, const TypeInfo* type,
                                           std::function<void(const LoadRequest&)> done);
  bool CheckPath(std::string_view path) const;
  std::shared_ptr<DataAsset> ReadAsset(const std::string& path);

  std::string assets_;
  std::unordered_map<std::string, std::shared_ptr<const Template>> templates_;  // null: malformed, reported
  std::unordered_map<std::string, std::shared_ptr<DataAsset>> assetCache_;  // null: malformed, reported
  std::unordered_set<std::string> loading_;  // guards against files that include themselves
  std::vector<Pending> pending_;
};

}  // namespace engine
