#pragma once
// The authoring step behind assets/StreamingAssets/guids.
//  - Every file under <assets>/Resources gets one line; names starting with "."
//    (editor and VCS leftovers) are not assets and are left out.
//  - The source tree's assets/ folder stands for the project root "Assets/",
//    so assets/Resources/Screens/MenuScreen.json is listed as
//    "Assets/Resources/Screens/MenuScreen.json". Lines are sorted by path.
//  - A path already listed keeps its GUID; a new path gets one derived from
//    its text, so a rerun over the same folder writes the same bytes.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace guids_writer {

inline constexpr std::string_view ProjectRoot = "Assets/";

// 32 lowercase hex digits from a 128-bit hash of the path and the salt; the
// salt only changes when two paths' GUIDs collide.
std::string DeriveGuid(std::string_view projectPath, unsigned salt = 0);

// Project paths of every asset under <assetsDir>/Resources, sorted. Paths the
// file format cannot hold (a line break in a name) go to `problems`.
std::vector<std::string> CollectAssetPaths(const std::filesystem::path& assetsDir, std::vector<std::string>& problems);

// The new file text: `projectPaths` (any order) with the GUIDs `previousText`
// gave them kept. Unreadable previous lines go to `problems`.
std::string BuildGuidsText(std::string_view previousText, const std::vector<std::string>& projectPaths,
                           std::vector<std::string>& problems);

// Leaves an identical file untouched (timestamps and VCS stay clean); writes a
// changed one through a temporary and a rename. False when nothing was written.
bool WriteIfChanged(const std::filesystem::path& file, std::string_view text);

}  // namespace guids_writer
