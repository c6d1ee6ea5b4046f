#pragma once
// The real `cutline` binary run as a child process, with its standard input,
// output and error on pipes, for scenario tests that drive it like a player would.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace testing_support {

class CutlineProcess {
 public:
  explicit CutlineProcess(const std::vector<std::string>& arguments);
  ~CutlineProcess();  // kills the child if it still runs
  CutlineProcess(const CutlineProcess&) = delete;
  CutlineProcess& operator=(const CutlineProcess&) = delete;

  void Write(std::string_view text);
  void CloseInput();
  // The next line of standard output without its newline; nullopt at its end or on timeout.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // Waits for the exit, collecting the rest of the output. The exit status, or -1 if
  // it had to be killed (timeout) or died of a signal.
  int Wait(std::chrono::milliseconds timeout);

  const std::string& Output() const { return out_; }  // what ReadLine has not taken
  const std::string& Errors() const { return errors_; }

 private:
  // Reads whatever is ready; false once nothing more can come before the deadline.
  bool Pump(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  int input_ = -1;
  int outPipe_ = -1;
  int errorPipe_ = -1;
  std::string out_;
  std::string errors_;
  bool exited_ = false;
};

// Runs to the end with no input; the common case.
struct CutlineRun {
  int status = -1;
  std::string out;
  std::string errors;
};
CutlineRun RunCutline(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout);

}  // namespace testing_support
