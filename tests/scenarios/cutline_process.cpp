/*
 * Starts the binary with pipes in place of its three standard streams and collects what it prints
 * in two buffers. All reading goes through one step, Pump, which ReadLine repeats until a whole
 * line is buffered and Wait repeats until both output pipes end, so error output is gathered even
 * while a caller waits for standard output. A descriptor of -1 marks a closed pipe, and exited_
 * tells the destructor that there is no child left to kill or reap.
 */
#include "cutline_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {
namespace {

// Close-on-exec keeps the parent's pipe ends out of the child, which would never see its input end
// if it held the write end itself. The dup2 copies on 0, 1 and 2 do not carry the flag and stay
// open.
void Pipe(int fds[2]) {
  if (pipe2(fds, O_CLOEXEC) != 0) std::abort();
}

}  // namespace

CutlineProcess::CutlineProcess(const std::vector<std::string>& arguments) {
  // A child that exits early must not take the test down with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  Pipe(in);
  Pipe(out);
  Pipe(err);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);

  std::vector<std::string> all = {CUTLINE_BINARY};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of all, which must stay unchanged until the spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, CUTLINE_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);

  // The parent must drop the child's ends: while it held a write end of an output pipe, reading
  // that pipe would never reach the end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  input_ = in[1];
  outPipe_ = out[0];
  errorPipe_ = err[0];
  // Keeps the destructor from calling kill with -1, which would signal every process this user may
  // signal.
  if (pid_ < 0) exited_ = true;
}

CutlineProcess::~CutlineProcess() {
  if (!exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {input_, outPipe_, errorPipe_}) {
    if (fd >= 0) close(fd);
  }
}

void CutlineProcess::Write(std::string_view text) {
  while (!text.empty() && input_ >= 0) {
    const ssize_t written = write(input_, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<size_t>(written));
  }
}

void CutlineProcess::CloseInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

bool CutlineProcess::Pump(std::chrono::steady_clock::time_point deadline) {
  pollfd fds[2];
  nfds_t count = 0;
  for (int fd : {outPipe_, errorPipe_}) {
    if (fd >= 0) fds[count++] = pollfd{fd, POLLIN, 0};
  }
  if (count == 0) return false;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  if (poll(fds, count, static_cast<int>(left.count())) <= 0) return errno == EINTR;
  for (nfds_t i = 0; i < count; ++i) {
    if (fds[i].revents == 0) continue;
    char buffer[4096];
    const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
    // Once standard output has closed, the error pipe moves to slot 0, so the buffer is chosen by
    // descriptor and not by index.
    std::string& into = fds[i].fd == outPipe_ ? out_ : errors_;
    if (got > 0) {
      into.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      close(fds[i].fd);
      (fds[i].fd == outPipe_ ? outPipe_ : errorPipe_) = -1;
    }
  }
  return true;
}

std::optional<std::string> CutlineProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Buffered lines are served first, even after the pipe has closed. From "a\nb" this returns
    // "a" and leaves "b" waiting for its newline.
    if (const size_t newline = out_.find('\n'); newline != std::string::npos) {
      std::string line = out_.substr(0, newline);
      out_.erase(0, newline + 1);
      return line;
    }
    if (outPipe_ < 0 || !Pump(deadline)) return std::nullopt;
  }
}

int CutlineProcess::Wait(std::chrono::milliseconds timeout) {
  if (pid_ < 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Draining both pipes lets a child that is blocked on a full one go on to its exit.
  while ((outPipe_ >= 0 || errorPipe_ >= 0) && Pump(deadline)) {
  }
  if (outPipe_ >= 0 || errorPipe_ >= 0) kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  exited_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CutlineRun RunCutline(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout) {
  CutlineProcess process(arguments);
  process.CloseInput();
  CutlineRun run;
  run.status = process.Wait(timeout);
  run.out = process.Output();
  run.errors = process.Errors();
  return run;
}

}  // namespace testing_support
