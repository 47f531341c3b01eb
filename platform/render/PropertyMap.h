#pragma once
// Named shader properties kept in ordered maps that look up by string_view without allocating.
#include <map>
#include <string>
#include <string_view>

namespace bh::property_map {

template <class V>
using Map = std::map<std::string, V, std::less<>>;

template <class V>
void Set(Map<V>& map, std::string_view name, V value) {
    if (auto it = map.find(name); it != map.end())
        it->second = std::move(value);
    else
        map.emplace(std::string(name), std::move(value));
}

template <class V>
V Get(const Map<V>& map, std::string_view name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

template <class V>
bool Has(const Map<V>& map, std::string_view name) {
    return map.find(name) != map.end();
}

}  // namespace bh::property_map
