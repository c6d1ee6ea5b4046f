#pragma once
// Conversion between typed values and the JSON the storage files hold.
//  - Decoding is strict where nlohmann is lenient: a bool is not an int, a float is not an int,
//    an int out of the target's range is a mismatch, a float beyond the target's range too.
//    Lists and string-keyed maps decode element by element with the same rules; any other
//    type (a record) goes through its nlohmann from_json, whose exceptions become a mismatch.
//  - Encoding refuses what could not be read back: NaN or infinity, invalid UTF-8 text, and
//    nesting deeper than kMaxStoredDepth.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kMaxStoredDepth = 64;  // levels of lists, maps and records inside one value

namespace stored_value {

template <class T>
struct IsList : std::false_type {};
template <class U, class A>
struct IsList<std::vector<U, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class U, class C, class A>
struct IsStringMap<std::map<std::string, U, C, A>> : std::true_type {};

inline bool Fail(std::string& why, std::string reason) {
  why = std::move(reason);
  return false;
}

inline std::string Found(const nlohmann::json& stored) { return std::string("found ") + stored.type_name(); }

template <class T>
bool Decode(const nlohmann::json& stored, T& out, std::string& why) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!stored.is_boolean()) return Fail(why, "expected a bool, " + Found(stored));
    out = stored.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!stored.is_number_integer()) return Fail(why, "expected an integer, " + Found(stored));
    bool fits;
    if (stored.is_number_unsigned()) {
      const uint64_t value = stored.get<uint64_t>();
      fits = value <= static_cast<uint64_t>(std::numeric_limits<T>::max());
      if (fits) out = static_cast<T>(value);
    } else {
      const int64_t value = stored.get<int64_t>();
      fits = std::is_signed_v<T> ? value >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                                       value <= static_cast<int64_t>(std::numeric_limits<T>::max())
                                 : value >= 0 && static_cast<uint64_t>(value) <= std::numeric_limits<T>::max();
      if (fits) out = static_cast<T>(value);
    }
    if (!fits) return Fail(why, "the stored integer is out of range");
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!stored.is_number()) return Fail(why, "expected a number, " + Found(stored));
    const double value = stored.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
      return Fail(why, "the stored number is out of range");
    }
    out = static_cast<T>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!stored.is_string()) return Fail(why, "expected a string, " + Found(stored));
    out = stored.get_ref<const std::string&>();
  } else if constexpr (IsList<T>::value) {
    if (!stored.is_array()) return Fail(why, "expected a list, " + Found(stored));
    T list;
    list.reserve(stored.size());
    for (const nlohmann::json& element : stored) {
      typename T::value_type value{};
      if (!Decode(element, value, why)) return Fail(why, "in a list: " + why);
      list.push_back(std::move(value));
    }
    out = std::move(list);
  } else if constexpr (IsStringMap<T>::value) {
    if (!stored.is_object()) return Fail(why, "expected a map, " + Found(stored));
    T map;
    for (const auto& [key, element] : stored.items()) {
      typename T::mapped_type value{};
      if (!Decode(element, value, why)) return Fail(why, "at \"" + key + "\": " + why);
      map.emplace(key, std::move(value));
    }
    out = std::move(map);
  } else {
    try {
      out = stored.get<T>();
    } catch (const std::exception& e) {
      return Fail(why, e.what());
    }
  }
  return true;
}

// The reason `key` can't name a stored value, or empty.
std::string FindUnstorableKey(std::string_view key);

// The reason `value` can't be stored, or empty. Walks at most kMaxStoredDepth levels.
std::string FindUnstorable(const nlohmann::json& value, int depth = 0);

template <class T>
bool Encode(const T& value, nlohmann::json& out, std::string& why) {
  try {
    out = value;
  } catch (const std::exception& e) {
    return Fail(why, e.what());
  }
  why = FindUnstorable(out);
  return why.empty();
}

}  // namespace stored_value
}  // namespace engine
