// brasshall-sim: runs the gameplay scene headless with a fixed frame for a number of in-game days, prints one
// line per day and, last, a checksum of the save store.
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "apps/sim/DayJson.h"
#include "apps/sim/SimArgs.h"
#include "autopilot/DayRunner.h"
#include "content/GameSession.h"
#include "content/data/ContentData.h"
#include "game/core/Formats.h"
#include "game/customers/CustomerAnger.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/services/Translations.h"

namespace {

// A day that has not closed after this many in-game days' worth of frames is stuck.
constexpr int kStuckDays = 3;
// The splash screen and the menu take a few seconds; a front end still up after a minute is stuck.
constexpr long kFrontEndFrames = static_cast<long>(60.f / bh::Engine::kFixedDt);

}  // namespace

int main(int argc, char** argv) {
    brass::sim::Args args;
    std::string error;
    if (!brass::sim::ParseArgs(argc, argv, args, error)) {
        std::fprintf(stderr, "brasshall-sim: %s\n%s", error.c_str(), brass::sim::kUsage);
        return 2;
    }
    if (args.help) {
        std::fputs(brass::sim::kUsage, stdout);
        return 0;
    }
    if (!args.verbose) bh::Log::SetMinLevel(bh::LogLevel::Warning);
    if (!args.saveDir.empty()) {
        // A folder that cannot hold the save is a bad argument: nothing is read, written or wiped.
        if (!bh::Paths::PrepareSaveDir(args.saveDir, error)) {
            std::fprintf(stderr, "brasshall-sim: --save-dir: %s\n%s", error.c_str(), brass::sim::kUsage);
            return 2;
        }
        bh::Paths::OverrideSaveDir(args.saveDir);
    }

    // The runner's calendar starts on a fixed date and turns a page every in-game day.
    brass::content::SessionOptions options =
        brass::content::SessionOptions::ForPlayer(args.fresh, args.seed, args.remoteConfig);
    options.calendarStart = args.date;
    options.language = args.lang;
    // A language the table lacks is a bad argument, found before the save is touched.
    if (bh::Translations table; !table.Load(brass::content::LoadText(brass::content::kTranslationsFile)) ||
                                table.IndexOf(args.lang) < 0) {
        std::fprintf(stderr, "brasshall-sim: --lang: the translation table has no language %s\n%s",
                     args.lang.c_str(), brass::sim::kUsage);
        return 2;
    }
    options.frontEnd = args.frontEnd;
    options.silenceLog = !args.verbose;
    options.batchSeconds = brass::content::SessionOptions::kRunnerBatchSeconds;
    brass::content::GameSession session(std::move(options));
    // Licences granted on the command line are owned as if bought before this run.
    for (const std::string& licence : args.licences) session.store().SetInt(licence, 1);
    if (!session.Start(&error)) {
        std::fprintf(stderr, "brasshall-sim: %s\n", error.c_str());
        return 1;
    }
    using brass::GymManager;
    using brass::TimeManager;
    using brass::UIManager;
    brass::content::DayRunner runner(session, /*serveCounter=*/true);
    if (args.frontEnd && !runner.EnterTheHall(kFrontEndFrames)) {
        std::fprintf(stderr, "brasshall-sim: the main menu did not lead into the hall\n");
        return 1;
    }
    if (!GymManager::instance || !TimeManager::instance || !UIManager::instance) {
        std::fprintf(stderr, "brasshall-sim: the gameplay scene lacks its venue manager, clock or HUD\n");
        return 1;
    }
    const std::string note = session.SaveNote();
    std::printf("start day %d  time %s  cash %s  tutorial %s%s%s\n", UIManager::instance->Day(),
                brass::FormatClock(TimeManager::instance->TimeOfDay()).c_str(),
                brass::FormatMoney(GymManager::instance->Cash()).c_str(),
                brass::TutorialManager::WillRun() ? "runs" : "no", note.empty() ? "" : "  ", note.c_str());

    const long stuckFrames =
        static_cast<long>(kStuckDays * TimeManager::instance->CycleDuration / bh::Engine::kFixedDt);
    bool toldSaveFailing = false;
    // The cash flow of each day, for its JSON line: from the end of the day before to the end of this one.
    brass::sim::DayCashBook cashBook;
    long angeredBefore = brass::CustomersAngeredSoFar();
    for (int d = 0; d < args.days; ++d) {
        brass::content::DayReport report;
        brass::content::PromiseLedger& promises = runner.Promises();
        if (!runner.RunToClosing(stuckFrames, report)) {
            const int day = UIManager::instance ? UIManager::instance->Day() : 0;
            std::fprintf(stderr, "brasshall-sim: day %d did not close within %d in-game days\n", day,
                         kStuckDays);
            // A day that never closes is a flow that cannot end: a broken promise.
            promises.DayDidNotClose(day);
            for (const std::string& line : promises.TakeBroken()) std::printf("%s\n", line.c_str());
            std::printf("%s\n", promises.Summary().c_str());
            return promises.ExitStatus();
        }
        brass::sim::DayCashBook::Day cash = cashBook.Take();
        cash.angered = brass::CustomersAngeredSoFar() - angeredBefore;
        angeredBefore += cash.angered;
        std::printf(
            "%s\n",
            (args.json ? brass::sim::DayJson(report, cash) : brass::content::DayLine(report)).c_str());
        for (const std::string& line : runner.Promises().TakeBroken()) std::printf("%s\n", line.c_str());
        if (session.SaveEverFailed() && !toldSaveFailing) {
            std::printf("storage: %s\n", brass::content::GameSession::kStorageFullNotice);
            toldSaveFailing = true;
        }
        std::fflush(stdout);
    }
    session.store().Save();
    std::printf("%s\n", runner.Promises().Summary().c_str());
    std::printf("checksum %016llx\n", static_cast<unsigned long long>(session.store().Checksum()));
    // Progress that could not be written at some moment of the run is a failed run, even when it was
    // written later; a broken promise fails it too, after its checksum.
    if (session.SaveEverFailed() || session.store().WritesFailing()) {
        std::printf("storage: writing the save failed during the run\n");
        return 4;
    }
    return runner.Promises().ExitStatus();
}
