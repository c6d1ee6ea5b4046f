/*
 * Splits the text of a guids file into lines and hands each non-empty one to one of two callbacks,
 * as an entry or as a bad line with a reason, so a bad line does not stop the rest. FormatLine
 * joins a GUID and a path into the same layout for writing.
 */
#include "presentation/asset_links/guids_file.h"

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

bool GuidsFile::IsGuid(std::string_view text) {
  if (text.size() != GuidLength) return false;
  for (char c : text) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

void GuidsFile::Parse(std::string_view text, const EntryHandler& onEntry, const BadLineHandler& onBadLine) {
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Without a final '\n', end is text.size(), so start passes the size and the loop ends.
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;

    // A line of 32 characters has no room for a path; 33 is the shortest possible entry.
    if (line.size() <= GuidLength) {
      onBadLine(lineNumber, line, "no path after the GUID");
    } else if (!IsGuid(line.substr(0, GuidLength))) {
      onBadLine(lineNumber, line, "the first 32 characters are not a hex GUID");
    } else {
      onEntry(lineNumber, line.substr(0, GuidLength), line.substr(GuidLength));
    }
  }
}

std::string GuidsFile::FormatLine(std::string_view guid, std::string_view path) {
  std::string line;
  line.reserve(guid.size() + path.size() + 1);
  line.append(guid).append(path).push_back('\n');
  return line;
}
