/*
 * Ties a temporary directory to an object's lifetime, with the process id in its name so that
 * parallel runs do not share one.
 */
#pragma once
// A fresh save folder for one benchmark run, removed afterwards.
#include <filesystem>
#include <string>

#include <unistd.h>

class DataFolder {
 public:
  DataFolder() : _path(std::filesystem::temp_directory_path() / ("cutline-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~DataFolder() { std::filesystem::remove_all(_path); }
  // A copy's destructor would delete the folder while the original still uses it.
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  std::string Path() const { return _path.string(); }

 private:
  std::filesystem::path _path;
};
