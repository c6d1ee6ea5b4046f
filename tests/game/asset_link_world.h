#pragma once
// A test world whose Resources read a temporary assets folder the test fills.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "support/test_world.h"

namespace asset_link_test {

class LinkWorld {
 public:
  LinkWorld() { std::filesystem::create_directories(Root() / "Resources"); }
  ~LinkWorld() {
    if (resources_) {
      world.GetEngine().RemoveSystem(*resources_);
      world.GetEngine().SetService<engine::Resources>(&world.GetResources());
    }
  }

  std::filesystem::path Root() const { return folder_.Path(); }

  void Write(const std::string& relativePath, const std::string& text) const {
    const std::filesystem::path file = Root() / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // Switches the engine over to the temporary folder; call after writing files.
  engine::Resources& UseFolder() {
    resources_ = std::make_unique<engine::Resources>(Root().string());
    world.GetEngine().SetService<engine::Resources>(resources_.get());
    world.GetEngine().AddSystem(*resources_);
    return *resources_;
  }

  testing_support::TestWorld world;

 private:
  testing_support::TempFolder folder_;
  std::unique_ptr<engine::Resources> resources_;
};

}  // namespace asset_link_test
