#pragma once
// The state of an asynchronous load. It completes in a later frame than the
// one that asked (never inside the call); the result is null when nothing of
// the asked kind is at the path.
#include <memory>

namespace engine {

class DataAsset;
class Template;

class LoadRequest {
 public:
  bool IsDone() const { return done_; }
  const std::shared_ptr<DataAsset>& Asset() const { return asset_; }
  const std::shared_ptr<const Template>& GetTemplate() const { return template_; }

 private:
  friend class Resources;
  bool done_ = false;
  std::shared_ptr<DataAsset> asset_;
  std::shared_ptr<const Template> template_;
};

}  // namespace engine
