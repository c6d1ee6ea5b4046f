#pragma once
// Every file the levels generator writes, by path under the assets folder's
// Resources/, and writing them without touching unchanged ones.
#include <map>
#include <string>

namespace levels {

// Resource path ("Levels/Market_01") -> JSON text.
std::map<std::string, std::string> LevelFiles();

// Writes each file as <assets>/Resources/<path>.json when its text differs;
// returns how many were written, or -1 (with a message on stderr) on failure.
int WriteLevelFiles(const std::string& assetsFolder);

}  // namespace levels
