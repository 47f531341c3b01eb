/*
 * Holds the current system service in a non-owning pointer, which a HeadlessSystem can take over
 * for its lifetime.
 */
#include "platform/services/System.h"

namespace bh {
namespace {
SystemService* g_current = nullptr;
}

SystemService::~SystemService() {
    if (g_current == this) g_current = nullptr;
}

SystemService* SystemService::Current() { return g_current; }
void SystemService::SetCurrent(SystemService* service) { g_current = service; }

HeadlessSystem::HeadlessSystem(bool install) : installed_(install) {
    if (!install) return;
    previous_ = Current();
    SetCurrent(this);
}

HeadlessSystem::~HeadlessSystem() {
    // Runs before the base destructor, which then no longer finds this object installed and keeps
    // the restored one.
    if (installed_ && Current() == this) SetCurrent(previous_);
}

bool HeadlessSystem::OpenUrl(std::string_view url) {
    urls_.emplace_back(url);
    return true;
}

}  // namespace bh
