#include "content/GameSession.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <system_error>

#include "content/data/ContentData.h"
#include "content/hud/FrontEnd.h"
#include "content/scene/BrasshallScene.h"
#include "game/progression/DailyMissionsManager.h"
#include "game/services/AdsManagerWrapper.h"
#include "game/ui/DailyNotification.h"
#include "game/ui/UIManager.h"
#include "game/venue/BBInitializer.h"
#include "platform/base/CivilTime.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Random.h"
#include "platform/scene/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

namespace brass::content {
namespace {

/// A calendar that turns a page with every in-game day: day 1 is `start`, day n the (n - 1)th date after it.
class InGameDayCalendar final : public bh::CalendarService {
public:
    InGameDayCalendar(bh::LocalDateTime start, const bh::Store& store) : start_(start), store_(store) {}
    bh::LocalDateTime Now() const override {
        const int day = std::max(1, store_.GetInt(UIManager::kDayKey, 1));
        return bh::AddDays(start_, day - 1);
    }

private:
    bh::LocalDateTime start_;
    const bh::Store& store_;
};

/// The device's clock as it read at the session's start, run on by the session's play time (the engine's
/// unscaled clock): the same steps read the same times.
class PlayClockCalendar final : public bh::CalendarService {
public:
    PlayClockCalendar(bh::LocalDateTime start, int utcOffset) : start_(start), utcOffset_(utcOffset) {}
    bh::LocalDateTime Now() const override { return bh::LocalFromUnix(Seconds(), 0); }
    bh::LocalDateTime UtcNow() const override { return bh::LocalFromUnix(Seconds() - utcOffset_, 0); }

private:
    std::int64_t Seconds() const {
        return bh::SecondsFromEpoch(start_) + static_cast<std::int64_t>(std::floor(bh::Time::unscaledTime()));
    }
    bh::LocalDateTime start_;
    int utcOffset_;
};

}  // namespace

std::uint64_t SessionOptions::ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

SessionOptions SessionOptions::ForPlayer(bool fresh, std::uint64_t seed, std::filesystem::path remoteConfig) {
    SessionOptions o;
    o.saveFile = bh::Paths::SaveDir() / kSaveFileName;
    o.fresh = fresh;
    o.seed = seed;
    o.remoteConfig = std::move(remoteConfig);
    o.analyticsFiles = true;
    o.calendarStart.clear();
    o.silenceLog = true;
    return o;
}

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {
    bh::Random::Global().Seed(options_.seed);
    BBInitializer::ResetToDefaults();
    bh::StoreOptions storeOptions;
    storeOptions.batchSeconds = options_.batchSeconds;
    store_ = options_.saveFile.empty() ? bh::Store::InMemory()
                                       : bh::Store::OpenFile(options_.saveFile, storeOptions);
    if (!store_->RecoveryMessage().empty()) bh::Log::Warning("{}", store_->RecoveryMessage());
    if (options_.fresh) {
        store_->DeleteAll();
        store_->Save();
    }
    bh::Store::SetCurrent(store_.get());

    if (!options_.remoteConfig.empty())
        remote_ = std::make_unique<bh::LocalRemoteConfig>(options_.remoteConfig);
    else
        remote_ = std::make_unique<bh::NullRemoteConfig>();
    bh::Services::SetRemoteConfig(remote_.get());
    if (options_.analyticsFiles) {
        analytics_ = std::make_unique<bh::JsonLinesAnalytics>(bh::Paths::SaveDir() / "analytics.jsonl");
        attribution_ = std::make_unique<bh::JsonLinesAnalytics>(bh::Paths::SaveDir() / "attribution.jsonl");
        bh::Services::SetAnalytics(analytics_.get());
        bh::Services::SetAttribution(attribution_.get());
    } else {
        recorded_ = std::make_unique<bh::RecordingAnalytics>();
        bh::Services::SetAnalytics(recorded_.get());
        bh::Services::SetAttribution(recorded_.get());
    }

    ads_ = std::make_unique<bh::LocalAdService>();
    bh::Services::SetAds(ads_.get());

    bh::LocalDateTime clockStart;
    if (!options_.clockStart.empty() && bh::ParseLocalDateTime(options_.clockStart, clockStart)) {
        calendar_ = std::make_unique<PlayClockCalendar>(clockStart, options_.clockUtcOffset);
    } else if (options_.calendarStart.empty()) {
        calendar_ = std::make_unique<bh::SystemCalendar>();
    } else {
        bh::LocalDateTime start;
        if (!bh::ParseIsoDate(options_.calendarStart, start)) {
            bh::Log::Error("the calendar start \"{}\" is not a date (YYYY-MM-DD); {} is used",
                           options_.calendarStart, SessionOptions::kDefaultCalendarStart);
            bh::ParseIsoDate(SessionOptions::kDefaultCalendarStart, start);
        }
        calendar_ = std::make_unique<InGameDayCalendar>(start, *store_);
        pagesTurn_ = true;
    }
    bh::CalendarService::SetCurrent(calendar_.get());

    // Every text with a term shows in the chosen language; the player's own choice is applied by the HUD.
    translations_ = std::make_unique<bh::Translations>();
    std::string why;
    if (!translations_->Load(LoadText(kTranslationsFile), &why))
        bh::Log::Error("{}: {}", kTranslationsFile, why);
    const std::string language = translations_->MatchLocale(options_.language);
    if (!language.empty()) translations_->SetLanguage(language);
    translations_->Install();
    // The device: the app's own services when it installed them, else a headless stand-in.
    if (!bh::SystemService::Current()) system_ = std::make_unique<bh::HeadlessSystem>();
    // The pending reminder lives beside the save in a player's run, in memory otherwise.
    reminders_ = std::make_unique<bh::LocalReminders>(
        options_.analyticsFiles ? bh::Paths::SaveDir() / "reminders.json" : std::filesystem::path());
    bh::NotificationService::SetCurrent(reminders_.get());
    review_ = std::make_unique<bh::LocalReview>();
    bh::ReviewService::SetCurrent(review_.get());
    // A session is one run of the application: the reminder is set up again.
    DailyNotification::isOnceDone = false;
    SilenceLogFromSplash(options_.silenceLog);

    engine_ = std::make_unique<bh::Engine>();
    bh::Store* store = store_.get();
    engine_->SetPhase(bh::FramePhase::StoreFlush, [this, store](float) {
        store->Tick(bh::Time::unscaledTime());
        WatchSave();
    });
    engine_->scenes().beforeSceneChange = [store] { store->Save(); };
    engine_->onQuit = [store] { store->Save(); };
    RegisterScenes(engine_->scenes());
    CreateSettings(*engine_);
}

void GameSession::WatchSave() {
    if (!SaveFailing()) return;
    saveEverFailed_ = true;
    // Put up again before the banner's own timer hides it, so the notice stays until a write works; the
    // store retries every batch window meanwhile.
    constexpr double kRepeatSeconds = 1.0;
    const double now = bh::Time::unscaledTime();
    if (now - lastSaveNotice_ < kRepeatSeconds || !UIManager::instance) return;
    lastSaveNotice_ = now;
    UIManager::instance->holdNotification(
        bh::Text::Translate(kStorageFullNotice).value_or(kStorageFullNotice));
}

GameSession::~GameSession() {
    engine_->Shutdown();
    engine_.reset();
    translations_.reset();
    bh::Services::SetRemoteConfig(nullptr);
    bh::Services::SetAnalytics(nullptr);
    bh::Services::SetAttribution(nullptr);
    bh::Services::SetAds(nullptr);
    if (bh::CalendarService::Current() == calendar_.get()) bh::CalendarService::SetCurrent(nullptr);
    if (bh::NotificationService::Current() == reminders_.get()) bh::NotificationService::SetCurrent(nullptr);
    if (bh::ReviewService::Current() == review_.get()) bh::ReviewService::SetCurrent(nullptr);
    system_.reset();
    store_->Save();
    bh::Store::SetCurrent(nullptr);
}

void GameSession::Step(float dt) {
    engine_->Step(dt);
    if (!pagesTurn_) return;
    // A new page of the runner's calendar is the next calendar date: the daily tasks are checked as a
    // player's restart on that date would check them (a running game itself never redraws them).
    const bh::LocalDateTime today = calendar_->Now();
    if (pageSeen_ && today.SameDate(page_)) return;
    pageSeen_ = true;
    page_ = today;
    if (DailyMissionsManager::instance) DailyMissionsManager::instance->DailyResetCheck();
}

bool GameSession::Start(std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // Progress kept only in memory, or settings that never arrive, would look like a run that worked.
    if (!options_.saveFile.empty()) {
        const std::filesystem::path folder = options_.saveFile.parent_path();
        std::error_code ec;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            std::filesystem::create_directories(folder, ec);
            if (ec || !std::filesystem::is_directory(folder, ec))
                return fail(fmt::format("cannot create the save folder {}: {}", folder.string(),
                                        ec ? ec.message() : "it is not a folder"));
        }
        // A save played read-only or beside another copy starts, saying so; one that cannot exist does not.
        if (store_->OpenState() == bh::StoreOpenState::Unavailable)
            return fail(fmt::format("cannot open or create the save file {}; progress could not be kept",
                                    options_.saveFile.string()));
    }
    if (!options_.remoteConfig.empty()) {
        const std::filesystem::path& file = options_.remoteConfig;
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
            return fail(fmt::format("the remote configuration file {} does not exist", file.string()));
        if (!std::filesystem::is_regular_file(file, ec) || !std::ifstream(file))
            return fail(fmt::format("the remote configuration file {} cannot be read", file.string()));
    }
    if (options_.frontEnd) {
        // What became of the save is the first notice the player sees in the hall.
        if (!store_->RecoveryMessage().empty())
            engine_->scenes().sceneLoaded = [notice = store_->RecoveryMessage(),
                                             shown = false](bh::Scene& scene) mutable {
                if (shown || scene.name() != kBrasshallScene || !UIManager::instance) return;
                UIManager::instance->showNotification(notice);
                shown = true;
            };
        if (!engine_->scenes().LoadSceneNow(kSplashScene))
            return fail("the splash screen could not be loaded");
        return true;
    }
    if (!engine_->scenes().LoadSceneNow(kBrasshallScene)) {
        if (error) *error = "the gameplay scene could not be loaded";
        return false;
    }
    // No splash screen ran to start the ad service.
    if (AdsManagerWrapper::Instance) AdsManagerWrapper::Instance->initialize(true);
    // What became of the save is the first notice the player sees.
    if (!store_->RecoveryMessage().empty() && UIManager::instance)
        UIManager::instance->showNotification(store_->RecoveryMessage());
    return true;
}

std::string GameSession::SaveNote() const {
    switch (store_->OpenState()) {
        case bh::StoreOpenState::NewSave:
            return "(new save)";
        case bh::StoreOpenState::RestoredFromBackup:
            return "(save restored from a backup)";
        case bh::StoreOpenState::NewSaveAfterDamage:
            return "(save damaged and set aside: new save)";
        case bh::StoreOpenState::ReadOnly:
            // A save the device kept from being opened is tried again as the game goes.
            return store_->WritesFailing() ? "(storage full or unavailable: progress is not being saved)"
                                           : "(read-only: progress will not be kept)";
        case bh::StoreOpenState::SecondCopyInMemory:
            return "(another copy is running: progress will not be kept)";
        case bh::StoreOpenState::Unavailable:
            return "(no save: progress will not be kept)";
        case bh::StoreOpenState::InMemory:
        case bh::StoreOpenState::Opened:
            break;
    }
    return "";
}

}  // namespace brass::content
