/*
 * Finds the JSON files under Resources, loads each as a settings asset or a template, and keeps
 * what loaded for the rules to read. While loading, a temporary log sink gathers warnings and
 * errors, which are moved into the Report after each file so that every line carries the file that
 * caused it.
 */
#include "content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace content_check {
namespace {

namespace fs = std::filesystem;

// Collects warnings and errors while it lives; information lines pass through.
class LogCollector {
 public:
  // The sink captures this, so the collector must stay at one address until its destructor
  // restores the previous sink; hence no copying. Warnings and errors are held back from the
  // previous sink.
  LogCollector()
      : previous_(engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
          if (level == engine::LogLevel::Info) {
            if (previous_) previous_(level, message);
            return;
          }
          lines_.emplace_back(message);
        })) {}
  ~LogCollector() { engine::SetLogSink(previous_); }
  LogCollector(const LogCollector&) = delete;
  LogCollector& operator=(const LogCollector&) = delete;

  // Leaves the list empty, so each call returns only what was logged since the last one.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  std::vector<std::string> lines_;
  engine::LogSink previous_;
};

// Tells the two kinds apart by a top-level "type" key. Parsing runs with exceptions off, so broken
// JSON yields a non-object and returns false; the file then goes to the template loader.
bool IsSettingsAsset(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto document = nlohmann::json::parse(text.str(), nullptr, false);
  return document.is_object() && document.contains("type");
}

}  // namespace

void Report::Add(const std::string& file, const std::string& object, const std::string& message) {
  lines_.push_back(file + ": " + object + ": " + message);
}

// Climbs from the object to the root, putting each parent's name in front.
std::string ObjectPath(const engine::SceneObject& object) {
  std::string path = object.Name();
  for (const engine::Transform* parent = object.GetTransform().Parent(); parent; parent = parent->Parent()) {
    path = parent->GetSceneObject().Name() + "/" + path;
  }
  return path;
}

Content::Content(const std::string& assetsFolder, Report& report) : resources_(assetsFolder) {
  const fs::path root = fs::path(assetsFolder) / "Resources";
  std::vector<fs::path> files;
  std::error_code error;
  // The error_code forms end the walk on a failure instead of throwing. Files found before it are
  // still loaded, and the failure is reported below.
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  if (error || !fs::is_directory(root)) report.Add(root.string(), "(folder)", "cannot be read");
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());

  LogCollector log;
  for (const fs::path& file : files) {
    const std::string relative = fs::relative(file, assetsFolder).generic_string();
    std::string path = fs::relative(file, root).generic_string();
    // Resource paths carry no extension: "Levels/Tutorial_01.json" loses its last five characters.
    path.erase(path.size() - std::string_view(".json").size());

    bool loads = false;
    if (IsSettingsAsset(file)) {
      auto asset = resources_.LoadAsset(path, engine::DataAsset::StaticType());
      if ((loads = asset != nullptr)) assets_.push_back(std::move(asset));
    } else {
      auto loaded = resources_.LoadTemplate(path);
      if ((loads = loaded != nullptr)) templates_.push_back({relative, path, std::move(loaded)});
    }
    const std::vector<std::string> lines = log.Take();
    for (const std::string& line : lines) report.Add(relative, "(load)", line);
    // A file that failed without a word (say, an unregistered asset class) still gets its line.
    if (!loads && lines.empty()) report.Add(relative, "(file)", "does not load");
  }
}

}  // namespace content_check
