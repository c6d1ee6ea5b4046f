#pragma once
// The "guids" text file that maps asset GUIDs to project paths: one entry a
// line, 32 hex digits followed at once by the path ("Assets/Resources/..."),
// lines ended by "\n". Read by the game and written by the authoring tool, so
// this file depends on nothing of the engine; callers do their own logging.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class GuidsFile {
 public:
  static constexpr size_t GuidLength = 32;
  static constexpr std::string_view FileName = "guids";

  // Line numbers count from 1, blank lines included.
  using EntryHandler = std::function<void(int lineNumber, std::string_view guid, std::string_view path)>;
  using BadLineHandler = std::function<void(int lineNumber, std::string_view line, std::string_view why)>;

  // Empty lines are skipped; a "\r" before the line end is dropped, so a file
  // saved with CRLF endings still reads the same paths.
  static void Parse(std::string_view text, const EntryHandler& onEntry, const BadLineHandler& onBadLine);

  static bool IsGuid(std::string_view text);
  static std::string FormatLine(std::string_view guid, std::string_view path);
};
