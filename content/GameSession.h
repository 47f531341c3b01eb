#pragma once
// One run of the game, as the apps and the tests use it: the engine, the save store, the platform services,
// the tunable settings, and the gameplay scene, wired together in frame order.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/Calendar.h"
#include "platform/services/Notifications.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/Review.h"
#include "platform/services/System.h"
#include "platform/services/Translations.h"
#include "platform/storage/Store.h"

namespace brass::content {

struct SessionOptions {
    std::filesystem::path saveFile;      ///< empty: an in-memory store (tests)
    bool fresh = false;                  ///< start from an empty save
    std::uint64_t seed = 1;              ///< the random source's seed
    std::filesystem::path remoteConfig;  ///< a JSON object of key -> text; empty: no remote service
    bool analyticsFiles = false;         ///< append analytics and attribution events to the save folder
    /// The calendar the game reads. A date (YYYY-MM-DD) is the calendar date of in-game day 1, and every
    /// in-game day after it is the next calendar date, so a run never depends on the day it is made; empty:
    /// the device's own clock (a person's game).
    std::string calendarStart = kDefaultCalendarStart;
    /// A local date-time (YYYY-MM-DDTHH:MM:SS) the device's clock read as the session started, and the zone's
    /// offset then [seconds east of UTC]: the calendar runs on from it with the session's play time, so a
    /// recorded session reads the same clock when it is played back (the web page's sessions, which it
    /// records). Set, it takes the place of calendarStart.
    std::string clockStart;
    int clockUtcOffset = 0;
    /// The language the texts show in until the player chooses one: a language code or a locale name
    /// ("de", "de_DE.UTF-8"); one the translation table does not have gives its first language (English).
    std::string language = kDefaultLanguage;

    static constexpr const char* kDefaultLanguage = "en";
    /// Start on the splash screen and pass the main menu; off: start in the hall (the runner, the tests).
    bool frontEnd = false;
    /// The splash screen switches the diagnostic log off for the run (a player's game).
    bool silenceLog = false;
    /// [seconds of play, > 0] how long the save's writes gather before they reach the file: a kill loses at
    /// most this much play. A person's game keeps the store's own window.
    double batchSeconds = bh::StoreOptions{}.batchSeconds;
    /// The headless runner's window (eight in-game minutes): no person waits on its save, and a few hundred
    /// frames a second each writing the clock made a transaction every few milliseconds.
    static constexpr double kRunnerBatchSeconds = 2.0;

    static constexpr const char* kDefaultCalendarStart = "2026-01-01";

    /// The save file's name inside the save folder.
    static constexpr const char* kSaveFileName = "brasshall.db";
    /// A player's run: the save file in the save folder, events written beside it.
    static SessionOptions ForPlayer(bool fresh, std::uint64_t seed, std::filesystem::path remoteConfig);
    /// A seed from the clock, for a person's game: every launch draws its own (the runner and the tests keep
    /// a given seed, so their runs repeat).
    static std::uint64_t ClockSeed();
};

class GameSession {
public:
    explicit GameSession(SessionOptions options);
    /// Saves and unloads everything.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Loads the first scene: the splash screen with the front end, else the hall (starting the ad service
    /// as the splash screen does). False, with `error`, when it could not be built.
    bool Start(std::string* error = nullptr);

    bh::Engine& engine() { return *engine_; }
    bh::Store& store() { return *store_; }
    /// How the save opened, for a start line: "(save restored from a backup)", "(new save)", … or empty when
    /// the save opened as it was.
    std::string SaveNote() const;
    bh::RecordingAnalytics* recordedAnalytics() { return recorded_.get(); }
    /// The services this session installed (null where the app brought its own).
    bh::HeadlessSystem* headlessSystem() { return system_.get(); }
    bh::LocalReminders& reminders() { return *reminders_; }
    bh::LocalReview& review() { return *review_; }

    /// One frame; with a calendar that turns a page every in-game day, a new page runs the daily reset
    /// check, as a restart on the next day would.
    void Step(float dt = bh::Engine::kFixedDt);

    /// The notice the player reads while the save cannot be written.
    static constexpr const char* kStorageFullNotice = "Storage full: progress is not being saved";
    /// True while progress cannot be written (the save's flushes fail, or the page's copy of it does).
    bool SaveFailing() const { return store_->WritesFailing() || mirrorFailing_; }
    /// True once progress could not be written at some moment of this session.
    bool SaveEverFailed() const { return saveEverFailed_; }
    /// The page's copy of the save to the browser's storage failed (true) or worked again (false).
    void MirrorFailing(bool failing) { mirrorFailing_ = failing; }

private:
    /// Keeps the player told, once a frame, for as long as writes fail.
    void WatchSave();

    bool mirrorFailing_ = false;
    bool saveEverFailed_ = false;
    double lastSaveNotice_ = -1.0e9;  // [real seconds] when the notice was last put up
    SessionOptions options_;
    std::unique_ptr<bh::Store> store_;
    std::unique_ptr<bh::RemoteConfigService> remote_;
    std::unique_ptr<bh::AnalyticsService> analytics_;
    std::unique_ptr<bh::AnalyticsService> attribution_;
    std::unique_ptr<bh::RecordingAnalytics> recorded_;
    std::unique_ptr<bh::AdService> ads_;
    std::unique_ptr<bh::CalendarService> calendar_;
    std::unique_ptr<bh::Translations> translations_;
    std::unique_ptr<bh::HeadlessSystem> system_;  // when the app installed no system services of its own
    std::unique_ptr<bh::LocalReminders> reminders_;
    std::unique_ptr<bh::LocalReview> review_;
    std::unique_ptr<bh::Engine> engine_;
    bool pagesTurn_ = false;  // the calendar turns a page every in-game day (the runner's, the tests')
    bool pageSeen_ = false;
    bh::LocalDateTime page_;  // the calendar's date at the last page check
};

}  // namespace brass::content
