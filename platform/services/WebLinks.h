#pragma once
// Opening a web address in the device's browser. The app installs the opener its platform has (the desktop
// spawns the system's launcher with an argument vector, never a shell); tests install a
// RecordingLinkOpener; with none installed nothing opens.
#include <string>
#include <string_view>
#include <vector>

namespace bh {

/// Only plain web links open: http:// or https:// followed by a host, with no whitespace or control
/// characters anywhere (a newline could smuggle a second argument into a launcher's log or prompt).
bool IsOpenableUrl(std::string_view url);

class LinkOpener {
public:
    virtual ~LinkOpener();
    /// Opens a link that IsOpenableUrl accepts; false when it could not.
    virtual bool Open(std::string_view url) = 0;

    /// The installed opener, or null. Openers destroyed while installed uninstall themselves.
    static LinkOpener* Current();
    static void SetCurrent(LinkOpener* opener);
};

/// Opens `url` through the installed opener; false (with a log line) for a link IsOpenableUrl refuses or
/// when no opener is installed.
bool OpenWebLink(std::string_view url);

/// Keeps every link asked for (tests and headless runs).
class RecordingLinkOpener final : public LinkOpener {
public:
    /// Installs itself; when destroyed, puts back the opener that was current before.
    RecordingLinkOpener();
    ~RecordingLinkOpener() override;
    RecordingLinkOpener(const RecordingLinkOpener&) = delete;
    RecordingLinkOpener& operator=(const RecordingLinkOpener&) = delete;

    bool Open(std::string_view url) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
    LinkOpener* previous_ = nullptr;
};

/// The display's refresh rate, as the app reports it.
struct Display {
    /// [Hz] 60 until the app says otherwise.
    static int RefreshRate();
    static void SetRefreshRate(int hz);
};

}  // namespace bh
