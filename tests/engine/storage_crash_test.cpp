#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/posix_file_system.h"
#include "engine/storage/save_file_serializer.h"
#include "storage_test_folder.h"
#include "support/log_capture.h"

namespace {

using engine::SaveSerializer;
using storage_test::TempFolder;

struct Pair {
  int64_t counter = 0;
  std::string text;
  bool operator==(const Pair&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Pair, counter, text)

std::string Text(int64_t n) { return "value-" + std::to_string(n); }

struct State {
  int64_t counter;
  std::string text;
  Pair pair;
  bool operator==(const State&) const = default;
};

State Read(SaveSerializer& saves) {
  return {saves.Load("counter", int64_t{0}), saves.Load("text", Text(0)), saves.Load("pair", Pair{0, Text(0)})};
}

// One step of the sequence: the three keys of `n`, in this order.
void WriteStep(SaveSerializer& saves, int64_t n) {
  saves.Save("counter", n);
  saves.Save("text", Text(n));
  saves.Save("pair", Pair{n, Text(n)});
}

// Every state the sequence can be in once step `known` is reported complete: that step
// done, or the next one part-way or done. Each Save is one atomic write, so nothing else.
std::vector<State> ReachableStates(int64_t known) {
  const int64_t next = known + 1;
  return {{known, Text(known), {known, Text(known)}},
          {next, Text(known), {known, Text(known)}},
          {next, Text(next), {known, Text(known)}},
          {next, Text(next), {next, Text(next)}}};
}

// Runs in the forked child until it is killed: finishes the step the files are in, then
// writes step after step, reporting each completed step on the pipe.
[[noreturn]] void SaveForever(const std::string& folder, int reportFd) {
  alarm(10);  // a child the parent lost can't outlive the test
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  engine::PosixFileSystem fileSystem;
  SaveSerializer saves(folder, fileSystem);
  for (int64_t n = saves.Load("counter", int64_t{0});; ++n) {
    WriteStep(saves, n);
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
  }
}

TEST(SaveSerializerCrash, AChildKilledAtRandomMomentsAlwaysLeavesAStateOfItsSaveSequence) {
  TempFolder folder;
  engine::PosixFileSystem fileSystem;

  // The kill window is scaled to this machine's fsync, so the kills land inside writes.
  std::chrono::microseconds stepTime;
  {
    TempFolder probe;
    SaveSerializer saves(probe.Path(), fileSystem);
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= 5; ++n) WriteStep(saves, n);
    stepTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 5;
  }
  const int64_t window = std::clamp<int64_t>(3 * stepTime.count(), 300, 20000);

  std::mt19937 random(20240601);
  std::uniform_int_distribution<int64_t> delay(0, window);
  constexpr int kKills = 300;
  int64_t known = 0;
  int recovered = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      SaveForever(folder.Path(), report[1]);
    }
    close(report[1]);
    usleep(static_cast<useconds_t>(delay(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself";
    int64_t reported = 0;
    while (read(report[0], &reported, sizeof reported) == sizeof reported) known = std::max(known, reported);
    close(report[0]);

    testing_support::ScopedLogCapture log;
    SaveSerializer reader(folder.Path(), fileSystem);
    const State state = Read(reader);
    const std::vector<State> reachable = ReachableStates(known);
    EXPECT_NE(std::find(reachable.begin(), reachable.end(), state), reachable.end())
        << "counter " << state.counter << ", text " << state.text << ", pair " << state.pair.counter << "/"
        << state.pair.text << ", last step known complete " << known;
    // A kill may leave only the backup (between the two renames); it must never leave damage.
    EXPECT_EQ(log.Errors(), 0);
    recovered += log.Warnings();
    if (HasFailure()) return;
  }
  RecordProperty("steps", std::to_string(known));
  RecordProperty("recoveredFromBackup", recovered);
  EXPECT_EQ(folder.CountContaining(".corrupt-"), 0);
  // The child got far enough for the kills to have hit writes.
  EXPECT_GT(known, kKills / 10);
}

}  // namespace
