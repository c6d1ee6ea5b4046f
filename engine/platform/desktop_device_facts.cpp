/*
 * Answers questions about the device from the window, the clocks and the operating system, and
 * opens store pages in a child process. OpenStorePage adds each child to children_, and
 * ProcessInput removes the ones that have ended.
 */
#include "engine/platform/desktop_device_facts.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/web_address.h"

extern char** environ;

namespace engine {
namespace {

std::optional<std::string> ProcessVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // An unset variable gives nullopt, while one set to an empty text gives an empty string.
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace

DesktopDeviceFacts::DesktopDeviceFacts(const Input& input, const CalendarClock& clock,
                                       DesktopDeviceFactsSettings settings)
    : input_(input),
      clock_(clock),
      language_(ResolveSystemLanguage(settings.languageOverride,
                                      settings.environment ? settings.environment : EnvironmentLookup(ProcessVariable))),
      notchInset_(std::max(0, settings.notchInset)),
      storeOpener_(std::move(settings.storeOpener)) {}

// Collects openers that have already ended, without waiting for those still running.
DesktopDeviceFacts::~DesktopDeviceFacts() { ProcessInput(); }

NetworkReachability DesktopDeviceFacts::Reachability() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::None;
  bool reachable = false;
  for (const ifaddrs* entry = list; entry && !reachable; entry = entry->ifa_next) {
    // An interface without an address has a null ifa_addr, so this test must come before the
    // family is read.
    if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP) ||
        !(entry->ifa_flags & IFF_RUNNING))
      continue;
    const int family = entry->ifa_addr->sa_family;
    reachable = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return reachable ? NetworkReachability::LocalArea : NetworkReachability::None;
}

bool DesktopDeviceFacts::OpenStorePage(std::string_view url) {
  if (!AcceptStorePageAddress(url)) return false;
  // Argument vector, no shell: the address can never be read as a command.
  std::string program = storeOpener_;
  // The argument vector needs writable, null-terminated text, which a string_view does not
  // promise.
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // Success means only that the opener was started; its exit status is never looked at.
  if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
    LogError("Store page not opened: cannot start " + storeOpener_ + " (" + std::strerror(error) + ")");
    return false;
  }
  children_.push_back(child);
  return true;
}

void DesktopDeviceFacts::ProcessInput() {
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child runs, its id once it has ended and -1 on an
    // error. Both of the latter drop the entry.
    return waitpid(child, &status, WNOHANG) != 0;
  });
}

}  // namespace engine
