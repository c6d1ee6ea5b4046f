#pragma once
// Engine log: three levels to standard error, no format of the game's own.
// Tests swap the sink to assert expected errors instead of printing them.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }

// Replaces the sink; returns the previous one so callers can restore it.
LogSink SetLogSink(LogSink sink);

}  // namespace engine
