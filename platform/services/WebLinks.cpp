/*
 * Vets a link's scheme, first host character and bytes, then passes it to the current system
 * service, whose answer becomes the result.
 */
#include "platform/services/WebLinks.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/base/Log.h"
#include "platform/services/System.h"

namespace bh {
namespace {
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool IsOpenableUrl(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow the scheme.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, so UTF-8 bytes from 0x80 up pass instead of comparing as negative where char
        // is signed.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool OpenWebLink(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("refusing to open {:?}: only http:// and https:// links open", std::string(url));
        return false;
    }
    SystemService* system = SystemService::Current();
    if (!system) {
        Log::Info("no browser to open {}", std::string(url));
        return false;
    }
    return system->OpenUrl(url);
}

}  // namespace bh
