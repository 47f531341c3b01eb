#include "apps/web/WebSystem.h"

#include <emscripten.h>

#include <string>

#include "platform/base/Log.h"

namespace brass::web {
namespace {

// The screen wake lock, held while asked for and taken again when the page comes back (browsers drop it
// whenever the page is hidden). Not every browser has one: then the screen dims as it would.
// clang-format off
EM_JS(void, SetWakeLock, (int on), {
    Module.brasshallWantWake = !!on;
    const take = function() {
        if (!Module.brasshallWantWake || !navigator.wakeLock || document.visibilityState !== 'visible') return;
        navigator.wakeLock.request('screen').then(function(lock) { Module.brasshallWakeLock = lock; },
                                                  function() { /* refused: the screen may dim */ });
    };
    if (!Module.brasshallWakeListener) {
        Module.brasshallWakeListener = true;
        document.addEventListener('visibilitychange', take);
    }
    if (on) {
        take();
    } else if (Module.brasshallWakeLock) {
        Module.brasshallWakeLock.release();
        Module.brasshallWakeLock = null;
    }
});

EM_JS(int, BrowserOnline, (), { return navigator.onLine ? 1 : 0; });

// The page's own link filter and window.open (shell.html); false when refused or blocked.
EM_JS(int, OpenLinkInPage, (const char* url), {
    return Module.openLink && Module.openLink(UTF8ToString(url)) ? 1 : 0;
});
// clang-format on

}  // namespace

WebSystem::WebSystem(std::function<void()> quit) : quit_(std::move(quit)) { SetCurrent(this); }

WebSystem::~WebSystem() {
    if (Current() == this) SetCurrent(nullptr);
}

void WebSystem::KeepScreenOn(bool on) { SetWakeLock(on ? 1 : 0); }

bool WebSystem::NetworkReachable() const { return BrowserOnline() != 0; }

void WebSystem::Quit() {
    if (quit_) quit_();
}

bool WebSystem::OpenUrl(std::string_view url) {
    const std::string text(url);
    if (OpenLinkInPage(text.c_str()) != 0) return true;
    bh::Log::Warning("the page did not open {:?}: only http:// and https:// links open, from a tap", text);
    return false;
}

}  // namespace brass::web
