/*
 * Turns resource paths into shared templates and settings assets, with a cache for each kind. A
 * load looks in its cache, checks the path, reads and parses the file, then builds the result with
 * this object as the source of nested paths, so one load can call back into LoadTemplate or
 * LoadAsset. Both kinds share the set of paths in progress, which stops such calls from circling.
 * Queued loads go through the same two methods when ProcessInput runs.
 */
#include "engine/assets/resources.h"

#include <cstdlib>

#include "engine/assets/data_asset_parser.h"
#include "engine/assets/json_document.h"
#include "engine/assets/resource_path.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Removes the path from the in-progress set however the load ends.
class LoadingGuard {
 public:
  // Keeps a reference to the path, so the string must outlive the guard; both callers pass one
  // that does.
  LoadingGuard(std::unordered_set<std::string>& loading, const std::string& path) : loading_(loading), path_(path) {
    loading_.insert(path_);
  }
  ~LoadingGuard() { loading_.erase(path_); }
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;

 private:
  std::unordered_set<std::string>& loading_;
  const std::string& path_;
};

}  // namespace

// Trailing slashes are dropped so that joined paths have single ones: "assets//" becomes "assets",
// while a lone "/" stays.
Resources::Resources(std::string assetsFolder) : assets_(std::move(assetsFolder)) {
  while (assets_.size() > 1 && assets_.back() == '/') assets_.pop_back();
}

Resources::~Resources() = default;

Resources* Resources::TryCurrent() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetService<Resources>() : nullptr;
}

Resources& Resources::Current() {
  Resources* resources = TryCurrent();
  if (!resources) {
    LogError("No Resources service is registered with the engine");
    std::abort();
  }
  return *resources;
}

bool Resources::CheckPath(std::string_view path) const {
  if (IsSafeResourcePath(path)) return true;
  LogError("Resources: refused path \"" + std::string(path) + "\": it must be relative and stay inside the assets folder");
  return false;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
  std::string key(path);
  if (auto it = templates_.find(key); it != templates_.end()) return it->second;
  if (!CheckPath(path)) return nullptr;
  const std::string file = ResourcesPath() + "/" + key + ".json";
  // Must come before the guard: a second guard for the same path would clear the outer load's mark
  // when it ended.
  if (loading_.contains(key)) {
    LogError(file + ": the template includes itself through its fields");
    return nullptr;
  }
  const auto text = ReadTextFile(file);
  if (!text) return nullptr;
  LoadingGuard guard(loading_, key);
  const auto document = ParseJson(*text, file);
  // A settings asset at this path is not cached here: it is no template.
  if (document && document->is_object() && document->contains("type")) return nullptr;
  auto loaded = document ? Template::FromJson(*document, {file, key, this}) : nullptr;
  // A null result is stored as well, so a malformed file is not parsed and logged again on the
  // next request. The map is looked up afresh because building may have added other entries.
  templates_[key] = loaded;
  return loaded;
}

// Expects a path that LoadAsset has checked and not found in the cache. A missing file or a
// template returns null uncached, so the next request reads the disk again.
std::shared_ptr<DataAsset> Resources::ReadAsset(const std::string& path) {
  const std::string file = ResourcesPath() + "/" + path + ".json";
  if (loading_.contains(path)) {
    LogError(file + ": the asset includes itself through its fields");
    return nullptr;
  }
  const auto text = ReadTextFile(file);
  if (!text) return nullptr;
  LoadingGuard guard(loading_, path);
  const auto document = ParseJson(*text, file);
  if (document && !(document->is_object() && document->contains("type"))) return nullptr;  // a template
  auto asset = document ? ParseDataAsset(*document, file, path, this) : nullptr;
  assetCache_[path] = asset;
  return asset;
}

std::shared_ptr<DataAsset> Resources::LoadAsset(std::string_view path, const TypeInfo& type) {
  std::string key(path);
  std::shared_ptr<DataAsset> asset;
  if (auto it = assetCache_.find(key); it != assetCache_.end()) {
    asset = it->second;
  } else {
    if (!CheckPath(path)) return nullptr;
    asset = ReadAsset(key);
  }
  // The type is tested after caching, so asking for the wrong type returns null but leaves the
  // asset ready for a request with the right one.
  return asset && asset->Type().IsA(type) ? asset : nullptr;
}

std::shared_ptr<const LoadRequest> Resources::Queue(std::string_view path, const TypeInfo* type,
                                                    std::function<void(const LoadRequest&)> done) {
  auto request = std::make_shared<LoadRequest>();
  // The path is copied because the caller's view may be gone by the time ProcessInput reads it.
  pending_.push_back({std::string(path), type, request, std::move(done)});
  return request;
}

std::shared_ptr<const LoadRequest> Resources::LoadTemplateAsync(std::string_view path,
                                                                std::function<void(std::shared_ptr<const Template>)> done) {
  return Queue(path, nullptr, [done = std::move(done)](const LoadRequest& request) {
    if (done) done(request.GetTemplate());
  });
}

void Resources::ProcessInput() {
  // Loads asked for while these complete wait for the next frame.
  std::vector<Pending> batch = std::move(pending_);
  pending_.clear();
  for (Pending& pending : batch) {
    LoadRequest& request = *pending.request;
    if (pending.type) request.asset_ = LoadAsset(pending.path, *pending.type);
    else request.template_ = LoadTemplate(pending.path);
    // Set before the callback, so that the callback sees a finished request, even when the result
    // is null.
    request.done_ = true;
    if (pending.done) pending.done(request);
  }
}

bool Resources::IsLoaded(std::string_view path) const {
  const std::string key(path);
  auto t = templates_.find(key);
  if (t != templates_.end() && t->second) return true;
  auto a = assetCache_.find(key);
  return a != assetCache_.end() && a->second;
}

// Also forgets a null entry, so a corrected file can be read again.
void Resources::Unload(std::string_view path) {
  const std::string key(path);
  templates_.erase(key);
  assetCache_.erase(key);
}

void Resources::UnloadUnusedAssets() {
  // Dropping a template can free the assets and templates it held; repeat until nothing changes.
  for (bool dropped = true; dropped;) {
    dropped = false;
    // A count of 1 means that the cache is the sole holder. Null entries count 0 and stay, so
    // malformed files remain remembered.
    dropped |= std::erase_if(templates_, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0;
    dropped |= std::erase_if(assetCache_, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0;
  }
}

// Nothing is cached: each call reads the file again. The path includes its extension here, while
// ReadText adds ".txt".
std::optional<std::string> Resources::ReadStreamingText(std::string_view path) const {
  if (!CheckPath(path)) return std::nullopt;
  return ReadTextFile(StreamingAssetsPath() + "/" + std::string(path));
}

std::optional<std::string> Resources::ReadText(std::string_view path) const {
  if (!CheckPath(path)) return std::nullopt;
  return ReadTextFile(ResourcesPath() + "/" + std::string(path) + ".txt");
}

}  // namespace engine
