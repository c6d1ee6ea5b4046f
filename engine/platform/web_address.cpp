/*
 * Splits an absolute address into scheme, host and port, then applies the scheme rules to the
 * result. Both rule functions go through the parser first, so text it refuses never reaches their
 * scheme checks; one returns a reason, the other logs and returns false.
 */
#include "engine/platform/web_address.h"

#include <cctype>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr size_t kMaxLength = 4096;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

std::optional<WebAddress> ParseWebAddress(std::string_view url) {
  if (url.empty() || url.size() > kMaxLength) return std::nullopt;
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // The unsigned byte matters: as a signed char, anything from 0x80 up would be negative and be
    // refused here as a control character.
    if (byte <= 0x20 || byte == 0x7f) return std::nullopt;
  }
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) return std::nullopt;
  for (size_t i = 0; i < schemeEnd; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (!std::isalpha(c) && !(i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'))) return std::nullopt;
  }
  const size_t authorityStart = schemeEnd + 3;
  const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
  // With no delimiter authorityEnd is npos; the count is then larger than what remains, and substr
  // clamps it to the end.
  const std::string_view authority = url.substr(authorityStart, authorityEnd - authorityStart);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

  WebAddress address;
  address.scheme = Lower(url.substr(0, schemeEnd));
  std::string_view host = authority;
  std::string_view port;
  // Brackets are handled before the search for a colon because IPv6 hosts contain colons:
  // [::1]:8080 gives host ::1 and port 8080.
  if (authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
    }
  } else if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty()) return std::nullopt;
  address.host = Lower(host);
  // Refuses a bare trailing colon, as in "host:", which would otherwise pass below as an address
  // naming no port.
  if (authority.find(':') != std::string_view::npos && authority.front() != '[' && port.empty()) return std::nullopt;
  if (!port.empty()) {
    // Five digits reach at most 99999, so the sum cannot overflow before the range check.
    if (port.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      value = value * 10 + (c - '0');
    }
    // Zero is refused as a written port because a stored 0 means that none was named.
    if (value < 1 || value > 65535) return std::nullopt;
    address.port = value;
  }
  return address;
}

bool IsLoopbackHost(std::string_view host) { return host == "127.0.0.1" || host == "localhost" || host == "::1"; }

std::string WebAddressRefusal(std::string_view url, bool allowLoopbackHttp) {
  const std::optional<WebAddress> address = ParseWebAddress(url);
  if (!address) return "not a well-formed absolute address";
  if (address->scheme == "https") return {};
  if (address->scheme == "http" && allowLoopbackHttp && IsLoopbackHost(address->host)) return {};
  if (address->scheme == "http" && allowLoopbackHttp) return "plain http is allowed to the loopback address only";
  return "only https addresses are allowed";
}

bool AcceptStorePageAddress(std::string_view url) {
  const std::optional<WebAddress> address = ParseWebAddress(url);
  if (address && address->scheme == "https") return true;
  LogError("Store page not opened: only well-formed https addresses are opened");
  return false;
}

}  // namespace engine
