/*
 * Starts the system's link opener as a child process and reports peak memory. OpenUrl keeps the
 * process id of each launcher it starts, and ReapOpenedUrls later collects those that have exited
 * without waiting for the rest.
 */
#include "apps/desktop/Device.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <vector>

#include "platform/base/Log.h"
#include "platform/services/WebLinks.h"

extern char** environ;

namespace brass::desktop {
namespace {

std::vector<pid_t>& Launchers() {
    static std::vector<pid_t> pids;
    return pids;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) { return bh::IsOpenableUrl(url); }

void ReapOpenedUrls() {
    auto& pids = Launchers();
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [](pid_t p) {
                                  int status = 0;
                                  // WNOHANG gives 0 while the child still runs, so it stays
                                  // listed. Its own id means it was collected, and -1 that there
                                  // is nothing to wait for; both leave the list.
                                  return waitpid(p, &status, WNOHANG) != 0;
                              }),
               pids.end());
}

bool OpenUrl(std::string_view url) {
    ReapOpenedUrls();
    if (!IsOpenableUrl(url)) {
        bh::Log::Warning("refusing to open {:?}: only http:// and https:// links open", std::string(url));
        return false;
    }
    // The spawn needs writable, null-terminated text, which a string_view does not promise.
    std::string arg(url);
    char program[] = "xdg-open";
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc goes to strerror, not errno.
    const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        bh::Log::Warning("could not start xdg-open: {}", std::strerror(rc));
        return false;
    }
    Launchers().push_back(pid);
    return true;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts kilobytes
}

}  // namespace brass::desktop
