#pragma once
// engine::WebAddress: the few parts of an absolute web address the platform checks before
// letting it out: scheme and host. Anything odd is refused rather than guessed at:
// no user names in the address, no spaces or control characters, no relative forms.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WebAddress {
  std::string scheme;  // lower case
  std::string host;    // lower case; IPv6 without its brackets
  int port = 0;        // 0 when the address names none
};

std::optional<WebAddress> ParseWebAddress(std::string_view url);

bool IsLoopbackHost(std::string_view host);

// Empty when the address may be fetched: https anywhere, or plain http to this machine's
// loopback when allowLoopbackHttp; otherwise the reason it may not.
std::string WebAddressRefusal(std::string_view url, bool allowLoopbackHttp);

// Store pages open over https only; anything else logs one error and gives false.
bool AcceptStorePageAddress(std::string_view url);

}  // namespace engine
