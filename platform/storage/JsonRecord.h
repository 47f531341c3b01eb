#pragma once
// JSON records: plain structs filled and dumped by field name.
//
//     struct LevelXpData { std::vector<int> LevelXp; };
//     BH_JSON_RECORD(LevelXpData, LevelXp)   // at namespace scope, in the record's own namespace
//
// Writing keeps the declaration order (with nlohmann::ordered_json; plain nlohmann::json sorts its keys).
// Reading is lenient: a missing member, or a member of the wrong type or out of the field's range, keeps the
// field's current value, and nothing throws. Supported fields: bool, integers, enums (as their integer),
// float/double, std::string, other records, and std::vector / std::map<std::string, …> of any of these. A
// float is written as the shortest decimal that reads back to the same float ("0.1", not
// "0.10000000149011612").
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/JsonText.h"

namespace bh::json_record {

template <class J>
using EnableIfJson = std::enable_if_t<nlohmann::detail::is_basic_json<J>::value, int>;

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

/// BH_JSON_RECORD declares a tag function for its type; finding it by argument-dependent lookup marks a
/// record.
template <class T>
concept Record = requires(const T* p) {
    bh_json_record_tag(p);
};

template <class T>
inline constexpr bool kUnsupported = false;

/// The double that dumps as the shortest decimal reading back to `f` (exact when no shorter one exists).
inline double ShortestFloat(float f) {
    const double exact = static_cast<double>(f);
    if (!(f == f) || f == std::numeric_limits<float>::infinity() ||
        f == -std::numeric_limits<float>::infinity())
        return exact;
    const nlohmann::json parsed = nlohmann::json::parse(fmt::format("{}", f), nullptr, false);
    if (!parsed.is_number()) return exact;
    const double shortest = parsed.get<double>();
    const float back = static_cast<float>(shortest);
    return std::memcmp(&back, &f, sizeof f) == 0 ? shortest : exact;
}

template <class J, class T>
void Write(J& j, const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        j = ShortestFloat(value);
    } else if constexpr (std::is_enum_v<T>) {
        j = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        j = value;
    } else if constexpr (IsVector<T>::value) {
        j = J::array();
        for (const auto& e : value) {
            J item;
            Write(item, e);
            j.push_back(std::move(item));
        }
    } else if constexpr (IsStringMap<T>::value) {
        j = J::object();
        for (const auto& [k, v] : value) Write(j[k], v);
    } else if constexpr (Record<T>) {
        to_json(j, value);
    } else {
        static_assert(kUnsupported<T>, "BH_JSON_RECORD: unsupported field type");
    }
}

/// Reads `j` into `out`; false (and `out` untouched) when `j` does not hold that type.
template <class J, class T>
bool Read(const J& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!Read(j, raw)) return false;
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        // Integers only, and only in the field's range.
        if (j.is_number_unsigned()) {
            const auto v = j.template get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(v);
        } else if (j.is_number_integer()) {
            const auto v = j.template get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                    return false;
            } else {
                if (v < 0 ||
                    static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    return false;
            }
            out = static_cast<T>(v);
        } else {
            return false;
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        // Numbers only, and only in the field's range: a float too large for it would turn infinite, which
        // JSON cannot hold, so the record would not read back.
        if (!j.is_number()) return false;
        static_assert(std::numeric_limits<T>::is_iec559, "out of range rounds to infinity");
        const T v = static_cast<T>(j.template get<double>());  // JSON numbers are finite
        if (std::isinf(v)) return false;
        out = v;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.template get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        T items;
        items.reserve(j.size());
        for (const auto& e : j) {
            typename T::value_type item{};
            if (!Read(e, item)) return false;  // one bad element keeps the whole current list
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) return false;
        T items;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type item{};
            if (!Read(it.value(), item)) return false;
            items.emplace(it.key(), std::move(item));
        }
        out = std::move(items);
    } else if constexpr (Record<T>) {
        if (!j.is_object()) return false;
        from_json(j, out);
    } else {
        static_assert(kUnsupported<T>, "BH_JSON_RECORD: unsupported field type");
    }
    return true;
}

template <class J, class T>
void Put(J& j, const char* name, const T& field) {
    Write(j[name], field);
}

template <class J, class T>
void Take(const J& j, const char* name, T& field) {
    const auto it = j.find(name);
    if (it != j.end()) Read(*it, field);
}

}  // namespace bh::json_record

#define BH_JSON_RECORD_PUT(field) ::bh::json_record::Put(bh_json_j, #field, bh_json_r.field);
#define BH_JSON_RECORD_TAKE(field) ::bh::json_record::Take(bh_json_j, #field, bh_json_r.field);

/// Defines to_json/from_json for `Type` with the listed fields, for any nlohmann JSON type.
#define BH_JSON_RECORD(Type, ...)                                                      \
    [[maybe_unused]] void bh_json_record_tag(const Type*);                             \
    template <class BasicJsonType, ::bh::json_record::EnableIfJson<BasicJsonType> = 0> \
    void to_json(BasicJsonType& bh_json_j, const Type& bh_json_r) {                    \
        bh_json_j = BasicJsonType::object();                                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BH_JSON_RECORD_PUT, __VA_ARGS__))     \
    }                                                                                  \
    template <class BasicJsonType, ::bh::json_record::EnableIfJson<BasicJsonType> = 0> \
    void from_json(const BasicJsonType& bh_json_j, Type& bh_json_r) {                  \
        if (!bh_json_j.is_object()) return;                                            \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BH_JSON_RECORD_TAKE, __VA_ARGS__))    \
    }

namespace bh {

/// The record as compact JSON, members in declaration order.
template <class T>
std::string ToJson(const T& value) {
    nlohmann::ordered_json j;
    json_record::Write(j, value);
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

/// Fills `out` from JSON text, leniently. False, with `out` untouched, when the text is not a valid JSON
/// document, not an object, or nested deeper than kMaxJsonDepth (logged, naming `what`).
template <class T>
bool FromJson(std::string_view text, T& out, std::string_view what = "a JSON record") {
    const auto j = ParseJsonDocument<nlohmann::ordered_json>(text, what);
    if (j.is_discarded() || !j.is_object()) return false;
    return json_record::Read(j, out);
}

}  // namespace bh
