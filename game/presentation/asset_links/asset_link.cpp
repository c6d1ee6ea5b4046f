/*
 * Resolves a GUID to a path and the path to a loaded asset or a fresh copy of it. FullPath comes
 * from the GUID, and ResourcePath and Name are cut from FullPath, each worked out on first use.
 * Load and LoadAsync apply the same checks and store their result through Hold, which also records
 * the kind of asset, so a later load asks for that kind alone. GetAsset and GetInstance build on
 * Load, and their asynchronous forms on LoadAsync.
 */
#include "presentation/asset_links/asset_link.h"

#include "core/utils/path_utils.h"
#include "core/utils/scene_object_utils.h"
#include "engine/assets/field_copy.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/resource_path.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "presentation/asset_links/guid_mapper.h"

namespace {

// The GUID goes into the message so the link that failed can be found.
engine::Resources* ResourcesOrReport(const std::string& guid) {
  engine::Resources* resources = engine::Resources::TryCurrent();
  if (!resources) engine::LogError("AssetLink " + guid + ": no Resources service to load from");
  return resources;
}

}  // namespace

std::string LinkedAsset::Name() const {
  if (templateAsset) return templateAsset->Name();
  if (dataAsset) return dataAsset->Name();
  return {};
}

void AssetLink::Reflect(engine::FieldVisitor& v) { v.Field("AssetGuid", AssetGuid); }

const std::string& AssetLink::FullPath() {
  // An empty result is not remembered as an answer: the next call looks the GUID up again.
  if (_fullPath.empty()) _fullPath = GuidMapper::GuidToAssetPath(AssetGuid);
  return _fullPath;
}

const std::string& AssetLink::ResourcePath() {
  if (_resourcePath.empty()) {
    const std::string& full = FullPath();
    // For "Assets/Resources/Screens/MenuScreen.json" the folder is found at 7; skipping its 10
    // characters leaves "Screens/MenuScreen.json", and without the extension "Screens/MenuScreen".
    // With no such folder the path stays empty, which is what IsResourceLink tests.
    const size_t folder = full.find(ResourceFolder);
    if (folder != std::string::npos) {
      _resourcePath = PathUtils::RemovePathExtension(std::string_view(full).substr(folder + ResourceFolder.size()));
    }
  }
  return _resourcePath;
}

const std::string& AssetLink::Name() {
  if (_name.empty()) {
    const std::string withoutExtension = PathUtils::RemovePathExtension(FullPath());
    // "Assets/Resources/Screens/MenuScreen" gives "MenuScreen"; a path without a slash is taken
    // whole.
    const size_t slash = withoutExtension.rfind('/');
    _name = slash == std::string::npos ? withoutExtension : withoutExtension.substr(slash + 1);
  }
  return _name;
}

bool AssetLink::IsLoaded() { return _loadedAsset && SceneObjectUtils::OriginalName(_loadedAsset.Name()) == Name(); }

bool AssetLink::CheckResourcePath() {
  if (engine::IsSafeResourcePath(ResourcePath())) return true;
  engine::LogError("AssetLink " + AssetGuid + ": path " + FullPath() + " leaves the Resources folder, not loaded");
  return false;
}

// Keeps one of the two, the template if both are given. With two nulls nothing changes, so after a
// failed first load the kind is still unknown and the next load may try both again.
void AssetLink::Hold(std::shared_ptr<const engine::Template> loadedTemplate,
                     std::shared_ptr<engine::DataAsset> loadedData) {
  if (loadedTemplate) {
    _assetType = AssetType::Template;
    _loadedAsset = LinkedAsset{std::move(loadedTemplate), nullptr};
  } else if (loadedData) {
    _assetType = AssetType::Data;
    _loadedAsset = LinkedAsset{nullptr, std::move(loadedData)};
  }
}

void AssetLink::Load() {
  // IsResourceLink is asked before CheckResourcePath, so a link outside the resource folder is
  // skipped without an error.
  if (IsLoaded() || !IsResourceLink() || !CheckResourcePath()) return;
  engine::Resources* resources = ResourcesOrReport(AssetGuid);
  if (!resources) return;
  const std::string& path = ResourcePath();
  std::shared_ptr<const engine::Template> loadedTemplate;
  // While the kind is unknown both lookups may run, the second only if no template was found; a
  // known kind rules the other one out.
  if (_assetType != AssetType::Data) loadedTemplate = resources->LoadTemplate(path);
  std::shared_ptr<engine::DataAsset> loadedData;
  if (!loadedTemplate && _assetType != AssetType::Template) loadedData = resources->Load<engine::DataAsset>(path);
  Hold(std::move(loadedTemplate), std::move(loadedData));
}

void AssetLink::LoadAsync(std::function<void()> callback) {
  // Accepts an empty callback, and is copied into the lambdas below so that whichever stage comes
  // last can call it.
  auto finish = [callback = std::move(callback)] {
    if (callback) callback();
  };
  if (IsLoaded() || !IsResourceLink() || !CheckResourcePath()) return finish();
  engine::Resources* resources = ResourcesOrReport(AssetGuid);
  if (!resources) return finish();

  // The lambdas hold a plain pointer to this link, which may be destroyed while a load is pending.
  // The token expires with the link, so it has to be tested before a member is touched; a load
  // that outlives its link ends without running the callback.
  const std::weak_ptr<char> alive = _life.Watch();
  auto loadData = [this, alive, resources, finish] {
    resources->LoadAsync<engine::DataAsset>(ResourcePath(), [this, alive, finish](std::shared_ptr<engine::DataAsset> data) {
      if (alive.expired()) return;
      Hold(nullptr, std::move(data));
      finish();
    });
  };
  if (_assetType == AssetType::Data) return loadData();
  resources->LoadTemplateAsync(ResourcePath(), [this, alive, finish, loadData](std::shared_ptr<const engine::Template> loaded) {
    if (alive.expired()) return;
    // A link known to hold a template finishes here even if nothing was loaded; one of unknown
    // kind goes on to try a settings asset.
    if (loaded || _assetType == AssetType::Template) {
      Hold(std::move(loaded), nullptr);
      finish();
    } else {
      loadData();
    }
  });
}

void AssetLink::Unload() {
  if (!IsLoaded() || !IsResourceLink()) return;
  engine::Resources* resources = ResourcesOrReport(AssetGuid);
  // Let go first: the cache keeps whatever someone still holds.
  const bool wasTemplate = static_cast<bool>(_loadedAsset.templateAsset);
  // This empties both pointers, so the kind had to be read beforehand. The link lets go of its
  // asset even when there is no Resources service.
  _loadedAsset = LinkedAsset{};
  if (!resources) return;
  if (wasTemplate) {
    resources->UnloadUnusedAssets();
  } else {
    resources->Unload(ResourcePath());
  }
}

LinkedAsset AssetLink::GetAsset() {
  Load();
  // Empty if the load failed, or if the name of what is held does not match this link.
  return IsLoaded() ? _loadedAsset : LinkedAsset{};
}

void AssetLink::GetAssetAsync(std::function<void(const LinkedAsset&)> callback) {
  // Capturing this works for late results too, because LoadAsync drops the callback once the link
  // is gone.
  LoadAsync([this, callback = std::move(callback)] {
    if (callback) callback(IsLoaded() ? _loadedAsset : LinkedAsset{});
  });
}

LinkedInstance AssetLink::GetInstance() { return MakeInstance(GetAsset()); }

void AssetLink::GetInstanceAsync(std::function<void(const LinkedInstance&)> callback) {
  // MakeInstance is static, so the link itself need not be captured here.
  GetAssetAsync([callback = std::move(callback)](const LinkedAsset& asset) {
    if (callback) callback(MakeInstance(asset));
  });
}

LinkedInstance AssetLink::MakeInstance(const LinkedAsset& asset) {
  LinkedInstance instance;
  if (asset.templateAsset) {
    instance.sceneObject = &engine::Instantiate(*asset.templateAsset);
  } else if (asset.dataAsset) {
    // Makes an empty object of the asset's actual type, found by name, so that a derived settings
    // class keeps its own fields in the copy.
    std::unique_ptr<engine::Reflected> made = engine::TypeRegistry::Get().Create(asset.dataAsset->Type().name);
    std::shared_ptr<engine::DataAsset> copy(dynamic_cast<engine::DataAsset*>(made.get()));
    // The shared pointer now owns the object, so the unique one must give it up or it would be
    // deleted twice. If the cast failed, made still owns the object and deletes it.
    if (copy) made.release();
    if (copy && engine::FieldCopier().Copy(*asset.dataAsset, *copy)) {
      copy->SetResourcePath(asset.dataAsset->ResourcePath());
      instance.dataAsset = std::move(copy);
    } else {
      // The instance is returned empty, which callers can test through its bool conversion.
      engine::LogError("AssetLink: settings asset " + asset.dataAsset->Name() + " cannot be copied");
    }
  }
  return instance;
}
