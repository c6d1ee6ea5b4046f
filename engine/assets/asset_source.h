#pragma once
// What a loader asks for when data names another file by resource path.
// Resources is the real one; both calls return null (without logging) when
// there is nothing of that kind at the path, so the caller can say where the
// path was written.
#include <memory>
#include <string_view>

namespace engine {

class DataAsset;
class Template;
struct TypeInfo;

class AssetSource {
 public:
  virtual ~AssetSource() = default;
  virtual std::shared_ptr<DataAsset> LoadAsset(std::string_view path, const TypeInfo& type) = 0;
  virtual std::shared_ptr<const Template> LoadTemplate(std::string_view path) = 0;
};

}  // namespace engine
