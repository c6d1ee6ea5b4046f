// The guids file is shipped text the game trusts only line by line: any bytes
// must parse without a crash, and every entry kept must be a 32-digit hex GUID
// with a non-empty path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "presentation/asset_links/guid_mapper.h"
#include "presentation/asset_links/guids_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silenced = [] {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)silenced;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& [guid, path] : GuidMapper::ReadGuidMap(text, "fuzz")) {
    if (!GuidsFile::IsGuid(guid) || path.empty() || path.find('\n') != std::string::npos) std::abort();
  }
  return 0;
}
