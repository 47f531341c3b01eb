#pragma once
// Desktop device services: opening web links in the user's browser.
#include <string>
#include <string_view>

namespace brass::desktop {

/// Only plain web links open: http:// or https:// followed by a host, with no whitespace or control
/// characters anywhere (a newline could smuggle a second argument into a launcher's log or prompt).
bool IsOpenableUrl(std::string_view url);
/// Opens `url` with xdg-open (spawned directly with an argument vector, never through a shell). Returns false
/// and logs why when the link is refused or the launcher cannot start. Launchers that have exited are
/// reaped on the next call and by ReapOpenedUrls.
bool OpenUrl(std::string_view url);
void ReapOpenedUrls();

/// The process's peak resident memory so far, in megabytes.
double PeakResidentMegabytes();

}  // namespace brass::desktop
