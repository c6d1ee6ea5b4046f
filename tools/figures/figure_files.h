#pragma once
// Every file the figures generator writes, by path under the assets folder's
// Resources/, and writing them without touching unchanged ones.
#include <map>
#include <string>

namespace figures {

// Resource path ("Meshes/Characters/Player") -> JSON text.
std::map<std::string, std::string> FigureFiles();

// Writes each file as <assets>/Resources/<path>.json when its text differs;
// returns how many were written, or -1 (with a message on stderr) on failure.
int WriteFigureFiles(const std::string& assetsFolder);

}  // namespace figures
