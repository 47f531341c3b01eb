#pragma once
// JSON documents from outside the program (settings files, the save's records): parsed without exceptions
// and refused when they nest deeper than anything the game writes or reads, so no recursive walk over them
// (dumping, copying, destroying) can run out of stack.
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/base/Log.h"

namespace bh {

/// The deepest nesting of arrays and objects a document from outside may have.
inline constexpr int kMaxJsonDepth = 64;

/// True when no array or object in `text` lies more than `limit` levels deep (brackets inside strings do not
/// count). One pass, no recursion; says nothing about whether the text is valid JSON.
bool JsonNestingWithin(std::string_view text, int limit = kMaxJsonDepth);

/// `text` parsed as one JSON document; a discarded value when it is not valid JSON or nests deeper than
/// kMaxJsonDepth (that one with a warning naming `what`).
template <class J = nlohmann::json>
J ParseJsonDocument(std::string_view text, std::string_view what) {
    if (!JsonNestingWithin(text)) {
        Log::Warning("{}: nested deeper than {} levels; refused", what, kMaxJsonDepth);
        return J(nlohmann::detail::value_t::discarded);
    }
    return J::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace bh
