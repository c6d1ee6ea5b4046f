#pragma once
// The skins of the demonstration shop: the same store under its own keys.
#include <string>

#include "meta/skins/skins_resources_handler.h"

class ExampleSkinResourceHandler : public SkinsResourcesHandler<ExampleSkinResourceHandler> {
  ENGINE_TYPE(ExampleSkinResourceHandler)

 public:
  std::string Prefix() const override { return "example"; }
};
