/*
 * Walks the command line once from left to right and fills the caller's Args, so a repeated option
 * overwrites its earlier value, while licences add up. The first bad argument ends the walk with
 * false and a message in error, and fields set before it keep their new values. Numbers and
 * licence names go through two local helpers, and options left out keep the defaults Args was
 * built with.
 */
#include "apps/sim/SimArgs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "game/core/Enums.h"
#include "platform/base/CivilTime.h"

namespace brass::sim {
namespace {
// The whole text must be the number: for "12x" from_chars stops at the x, so p is short of the end
// and the result is false, though out already holds 12. Empty text, a leading plus or space, and
// overflow fail too, as does a minus sign for an unsigned T.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// Counts from 1, so the enum's value 0 is refused by name; a licence added after ExpansionLicense
// needs this bound moved.
bool IsLicence(std::string_view name) {
    for (int i = 1; i <= static_cast<int>(LicensesPrefs::ExpansionLicense); ++i)
        if (Name(static_cast<LicensesPrefs>(i)) == name) return true;
    return false;
}
}  // namespace

const char* const kUsage =
    "usage: brasshall-sim [--days N] [--seed S] [--save-dir DIR] [--fresh] [--remote-config FILE] "
    "[--date YYYY-MM-DD] [--licence NAME]... [--lang CODE] [--front-end] [--json] [--verbose]\n";

bool ParseArgs(int argc, const char* const* argv, Args& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves the loop's own i onto the value, so the next pass starts after it. The next word
        // is taken whatever it looks like: "--save-dir --fresh" names a folder "--fresh".
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = fmt::format("{} needs a value", arg);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--days") {
            if (!value(v)) return false;
            if (!ParseNumber(v, a.days) || a.days < 1)
                return error = "--days needs a whole number of at least 1", false;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, a.seed)) return error = "--seed needs a whole number", false;
        } else if (arg == "--save-dir") {
            if (!value(v)) return false;
            // An empty folder name is a mistake, not a request for the default folder.
            if (v.empty()) return error = "--save-dir needs a folder name", false;
            a.saveDir = std::string(v);
        } else if (arg == "--remote-config") {
            if (!value(v)) return false;
            a.remoteConfig = std::string(v);
        } else if (arg == "--date") {
            if (!value(v)) return false;
            bh::LocalDateTime unused;
            if (!bh::ParseIsoDate(v, unused)) return error = "--date needs a date as YYYY-MM-DD", false;
            a.date = std::string(v);
        } else if (arg == "--licence") {
            if (!value(v)) return false;
            if (!IsLicence(v)) return error = fmt::format("--licence: no licence is named {}", v), false;
            a.licences.emplace_back(v);
        } else if (arg == "--lang") {
            if (!value(v)) return false;
            // all_of is true for an empty range, hence the separate empty test.
            const bool code = !v.empty() && std::all_of(v.begin(), v.end(), [](char c) {
                return std::isalpha(static_cast<unsigned char>(c)) || c == '-' || c == '_';
            });
            if (!code) return error = "--lang needs a language code like en or de", false;
            a.lang = std::string(v);
        } else if (arg == "--fresh") {
            a.fresh = true;
        } else if (arg == "--front-end") {
            a.frontEnd = true;
        } else if (arg == "--json") {
            a.json = true;
        } else if (arg == "--verbose") {
            a.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            // As before: the usage is asked for, and what follows is not looked at.
            a.help = true;
            // An earlier error still wins: "--days 0 --help" returns false.
            return true;
        } else {
            error = fmt::format("unknown argument {}", arg);
            return false;
        }
    }
    return true;
}

}  // namespace brass::sim
