// The script parser takes whatever a file or a pipe hands it: it must never crash,
// and what it gives back must be consistent with the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/host/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::ParsedScript script = engine::ParseScript(text);

  int lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  int previous = 0;
  for (const engine::ScriptLine& line : script.lines) {
    if (line.number <= previous || line.number > lines) std::abort();
    previous = line.number;
  }
  if (script.error) {
    if (script.error->line <= previous || script.error->line > lines || script.error->why.empty()) std::abort();
    // The failing line alone gives the same error: parsing is line by line.
    size_t start = 0;
    for (int n = 1; n < script.error->line; ++n) start = text.find('\n', start) + 1;
    const std::string_view failing = text.substr(start, text.find('\n', start) - start);
    if (engine::ParseScriptLine(failing).error != script.error->why) std::abort();
  }
  return 0;
}
