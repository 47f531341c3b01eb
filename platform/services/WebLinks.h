#pragma once
// Opening a web address in the device's browser, through the installed system services (System.h). Only
// plain web links are handed on, whatever the platform's own launcher would accept.
#include <string_view>

namespace bh {

/// Only plain web links open: http:// or https:// followed by a host, with no whitespace or control
/// characters anywhere (a newline could smuggle a second argument into a launcher's log or prompt).
bool IsOpenableUrl(std::string_view url);

/// Opens `url` through SystemService::Current(); false (with a log line) for a link IsOpenableUrl refuses or
/// when no system services are installed.
bool OpenWebLink(std::string_view url);

}  // namespace bh
