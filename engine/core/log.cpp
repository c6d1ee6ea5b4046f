/*
 * Sends each message to one process-wide sink, which labels warnings and errors and writes to
 * standard error until SetLogSink puts another in its place.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

void WriteToStandardError(LogLevel level, std::string_view message) {
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

LogSink& Sink() {
  static LogSink sink = WriteToStandardError;
  return sink;
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  if (Sink()) Sink()(level, message);
}

LogSink SetLogSink(LogSink sink) {
  LogSink previous = std::move(Sink());
  // An empty sink brings the standard-error writer back.
  Sink() = sink ? std::move(sink) : LogSink(WriteToStandardError);
  return previous;
}

}  // namespace engine
