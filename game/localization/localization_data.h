#pragma once
#include <string>
#include <vector>

#include "engine/assets/field_visitor.h"

// One language's table. `language` is the device's language as a tag: its
// code ("en", "ru") or code and script ("zh-Hant"); `commonAsset` the text
// asset's resource path ("Localization/English").
struct LocalizationData {
  std::string language;
  std::string commonAsset;

  const std::string& Language() const { return language; }
  const std::string& CommonAsset() const { return commonAsset; }

  void Reflect(engine::FieldVisitor& v) {
    v.Field("language", language);
    v.Field("commonAsset", commonAsset);
  }
};

struct LocalizationDataContainer {
  std::vector<LocalizationData> localizations;

  void Reflect(engine::FieldVisitor& v) { v.Field("localizations", localizations); }
};
