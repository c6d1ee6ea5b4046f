#include "engine/host/headless_host.h"

#include <csignal>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

// No SA_RESTART: a read of standard input blocked on a piped script returns, so
// the run can end cleanly and save.
class ScopedStopSignals {
 public:
  ScopedStopSignals() {
    stopSignal = 0;
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInterrupt_);
    sigaction(SIGTERM, &action, &previousTerminate_);
  }
  ~ScopedStopSignals() {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
  }
  ScopedStopSignals(const ScopedStopSignals&) = delete;
  ScopedStopSignals& operator=(const ScopedStopSignals&) = delete;

 private:
  struct sigaction previousInterrupt_ = {};
  struct sigaction previousTerminate_ = {};
};

}  // namespace

HeadlessHost::HeadlessHost(Engine& engine, std::optional<int64_t> frameLimit)
    : engine_(engine), frameLimit_(frameLimit) {}

int HeadlessHost::Run(ScriptRunner* script) {
  ScopedStopSignals signals;
  int status = 0;
  while (stopSignal == 0) {
    // Commands that need no frame still run once the limit is reached.
    if (script && script->Advance() == ScriptRunner::Progress::Finished) break;
    if (LimitReached() || stopSignal != 0) break;
    engine_.Frame();
    ++framesRun_;
  }
  if (stopSignal != 0) {
    LogInfo("Stopped by signal " + std::to_string(stopSignal) + " after " + std::to_string(framesRun_) + " frames");
    status = 128 + stopSignal;
  } else if (script && script->Finished()) {
    status = script->ExitStatus();
  } else if (script) {
    LogInfo("Stopped after " + std::to_string(framesRun_) + " frames (--frames), before the script's end");
  }
  engine_.SetApplicationPaused(true);
  return status;
}

}  // namespace engine
