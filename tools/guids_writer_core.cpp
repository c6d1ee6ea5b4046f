/*
 * Turns a folder of assets into the text of the guids file and stores it. CollectAssetPaths lists
 * the files, BuildGuidsText matches them with the previous text and derives GUIDs for the rest,
 * and WriteIfChanged puts the result on disk. The steps share no state: the caller hands each
 * result on, along with one list of problems.
 */
#include "guids_writer_core.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

#include "presentation/asset_links/guids_file.h"

namespace guids_writer {
namespace {

// Takes the running hash, so calls can be chained: the second text continues where the first
// ended.
uint64_t Fnv1a(uint64_t hash, std::string_view text) {
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// FNV alone spreads short, similar paths poorly over the high bits.
uint64_t Finalize(uint64_t z) {
  // Each step can be undone (xor-shift, multiplication by an odd number), so different inputs stay
  // different.
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

void AppendHex(std::string& out, uint64_t value) {
  static constexpr char digits[] = "0123456789abcdef";
  // Going from bit 60 down to 0 gives 16 digits with leading zeros: 0x2f becomes fourteen zeros
  // and "2f". Two calls fill a GUID.
  for (int shift = 60; shift >= 0; shift -= 4) out.push_back(digits[(value >> shift) & 0xf]);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string DeriveGuid(std::string_view projectPath, unsigned salt) {
  const std::string saltText = std::to_string(salt);
  const uint64_t high = Finalize(Fnv1a(Fnv1a(0xcbf29ce484222325ULL, projectPath), saltText));
  // Other seed, other order and an added constant, so this half does not repeat the first.
  const uint64_t low = Finalize(Fnv1a(Fnv1a(0x84222325cbf29ce4ULL, saltText), projectPath) + 0x9e3779b97f4a7c15ULL);
  std::string guid;
  guid.reserve(GuidsFile::GuidLength);
  AppendHex(guid, high);
  AppendHex(guid, low);
  return guid;
}

std::vector<std::string> CollectAssetPaths(const std::filesystem::path& assetsDir, std::vector<std::string>& problems) {
  std::vector<std::string> paths;
  const std::filesystem::path resources = assetsDir / "Resources";
  std::error_code error;
  if (!std::filesystem::is_directory(resources, error)) {
    problems.push_back("no Resources folder in " + assetsDir.string());
    return paths;
  }
  auto it = std::filesystem::recursive_directory_iterator(resources, error);
  for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!name.empty() && name.front() == '.') {
      // Without this the walk would enter a hidden folder and list its files whose own names have
      // no dot.
      if (it->is_directory(error)) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(error)) continue;
    const std::string relative = std::filesystem::relative(it->path(), assetsDir, error).generic_string();
    if (relative.find_first_of("\r\n") != std::string::npos) {
      problems.push_back("a line break in the name of " + relative + " cannot be listed");
      continue;
    }
    paths.push_back(std::string(ProjectRoot) + relative);
  }
  if (error) problems.push_back("walking " + resources.string() + ": " + error.message());
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string BuildGuidsText(std::string_view previousText, const std::vector<std::string>& projectPaths,
                           std::vector<std::string>& problems) {
  std::unordered_map<std::string, std::string> previousGuidOfPath;
  GuidsFile::Parse(
      previousText,
      [&](int, std::string_view guid, std::string_view path) { previousGuidOfPath.try_emplace(std::string(path), guid); },
      [&](int lineNumber, std::string_view line, std::string_view why) {
        problems.push_back("previous guids line " + std::to_string(lineNumber) + " dropped (" + std::string(why) +
                           "): " + std::string(line));
      });

  std::vector<std::string> paths = projectPaths;
  std::sort(paths.begin(), paths.end());
  // A path left in twice would fail to claim its GUID the second time and get a second, derived
  // one.
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());

  // Kept GUIDs are claimed first, so a new asset can never take an old one's GUID.
  std::set<std::string> used;
  std::vector<std::string> guids(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    auto found = previousGuidOfPath.find(paths[i]);
    // If two paths were listed with one GUID, the first in sorted order keeps it and the other
    // falls through to the next loop.
    if (found != previousGuidOfPath.end() && used.insert(found->second).second) guids[i] = found->second;
  }
  for (size_t i = 0; i < paths.size(); ++i) {
    if (!guids[i].empty()) continue;
    unsigned salt = 0;
    std::string guid = DeriveGuid(paths[i], salt);
    while (!used.insert(guid).second) guid = DeriveGuid(paths[i], ++salt);
    guids[i] = guid;
  }

  std::string text;
  for (size_t i = 0; i < paths.size(); ++i) text += GuidsFile::FormatLine(guids[i], paths[i]);
  return text;
}

bool WriteIfChanged(const std::filesystem::path& file, std::string_view text) {
  std::error_code error;
  if (std::filesystem::exists(file, error) && ReadFile(file) == text) return false;
  std::filesystem::create_directories(file.parent_path(), error);
  const std::filesystem::path temporary = file.string() + ".tmp";
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing brings out a late write error, so the check below sees it.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  // The temporary file sits in the same folder, so until this line succeeds the old file is
  // untouched. A failure throws.
  std::filesystem::rename(temporary, file);
  return true;
}

}  // namespace guids_writer
