#pragma once
// Collects log lines for the scope's lifetime so tests assert expected errors
// instead of printing them.
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

class ScopedLogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  int Count(engine::LogLevel level) const;
  int Errors() const { return Count(engine::LogLevel::Error); }
  int Warnings() const { return Count(engine::LogLevel::Warning); }
  // Lines of any level containing the fragment.
  int CountContaining(const std::string& fragment) const;
  bool Contains(const std::string& fragment) const { return CountContaining(fragment) > 0; }

 private:
  std::vector<Line> lines_;
  engine::LogSink previous_;
};

}  // namespace testing_support
