/*
 * Tests how a ReplaySession prepares a launch for recording or playback. Load reads the record and
 * replay paths from Options and writes the resulting start back into the same object, so the tests
 * inspect opt after the call. The playback test makes its file with ReplayRecorder, which ties the
 * writer and the reader together.
 */
#include "apps/desktop/ReplaySession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace brass::desktop {
namespace {

// Binary mode keeps line ends as given on each platform, and trunc replaces a file left by an
// earlier run. The stream is a temporary, so the file is flushed and closed before the path is
// returned.
std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path.string();
}

// A recording without --seed must keep the seed the session really draws, or it could never play back.
TEST(ReplaySession, RecordingWithoutSeedKeepsTheDrawnOne) {
    Options opt;
    opt.record = "unused.replay";
    ReplaySession tape;
    std::string error;
    ASSERT_TRUE(tape.Load(opt, error)) << error;
    EXPECT_TRUE(opt.seedGiven);
    EXPECT_TRUE(tape.recording());
    EXPECT_FALSE(tape.replaying());
}

// A replay starts as the recording did, whatever the command line says, and takes no other player.
TEST(ReplaySession, ReplayTakesTheRecordedStart) {
    ReplayStart start;
    start.seed = 77;
    start.fresh = true;
    start.skipSplash = true;
    start.width = 640;
    start.height = 360;
    start.language = "fr";
    start.startHour = 9;
    start.calendar = "2027-01-04";
    ReplayRecorder rec;
    rec.Begin(start);
    rec.EndFrame(0.02f, 1, 0);
    Options opt;
    opt.replay = WriteTemp("brasshall-replay-session-test.replay", rec.Text());
    // These differ from the recorded start on purpose: if Load left one of them alone, a check
    // below would fail.
    opt.seed = 5;
    opt.width = 1920;
    opt.fullscreen = true;
    opt.autoplayDays = 3;
    opt.presses.push_back({"T", 10});
    ReplaySession tape;
    std::string error;
    ASSERT_TRUE(tape.Load(opt, error)) << error;
    EXPECT_TRUE(tape.replaying());
    EXPECT_EQ(opt.seed, 77u);
    EXPECT_TRUE(opt.seedGiven);
    EXPECT_TRUE(opt.fresh);
    EXPECT_TRUE(opt.skipSplash);
    EXPECT_EQ(opt.width, 640);
    EXPECT_EQ(opt.height, 360);
    EXPECT_FALSE(opt.fullscreen);
    EXPECT_EQ(opt.startHour, 9);
    EXPECT_EQ(opt.autoplayDays, 0) << "the recorded events are the player";
    EXPECT_TRUE(opt.presses.empty());
    EXPECT_EQ(tape.Language("de"), "fr");
    EXPECT_EQ(tape.CalendarStart(), "2027-01-04");
    // Compared exactly, since the step must come through the text form unchanged; a rounded step
    // would let a replay drift.
    EXPECT_EQ(tape.Step(1, 0.016f), 0.02f) << "the recorded step, not the clock's";
    std::filesystem::remove(opt.replay);
}

TEST(ReplaySession, RefusesAMissingOrDamagedFile) {
    Options missing;
    missing.replay = (std::filesystem::temp_directory_path() / "brasshall-no-such.replay").string();
    ReplaySession a;
    std::string error;
    EXPECT_FALSE(a.Load(missing, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;

    Options cut;
    // The text stops after a single f line, so Load must refuse it as cut short.
    cut.replay = WriteTemp("brasshall-cut-test.replay", "brasshall-replay 1\nseed 3\nf 1 0\n");
    ReplaySession b;
    EXPECT_FALSE(b.Load(cut, error));
    // error still held the first failure's message before this Load, but that one is matched by
    // "cannot read", so each search looks for its own cause.
    EXPECT_NE(error.find("ends early"), std::string::npos) << error;
    std::filesystem::remove(cut.replay);
}

}  // namespace
}  // namespace brass::desktop
