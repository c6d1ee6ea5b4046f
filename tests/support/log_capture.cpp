/*
 * Redirects the engine's log into a list while the object lives, then puts back the sink it found.
 * Nested captures must therefore end in the reverse order of their start.
 */
#include "support/log_capture.h"

#include <algorithm>

namespace testing_support {

ScopedLogCapture::ScopedLogCapture() {
  previous_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view text) {
    // Copied, as the view needn't outlast the call.
    lines_.push_back({level, std::string(text)});
  });
}

ScopedLogCapture::~ScopedLogCapture() { engine::SetLogSink(std::move(previous_)); }

int ScopedLogCapture::Count(engine::LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

int ScopedLogCapture::CountContaining(const std::string& fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace testing_support
