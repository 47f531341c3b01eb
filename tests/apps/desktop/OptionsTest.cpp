/*
 * Tests the command line parser through Parse, which builds an argument list and hands back the
 * result, the filled Options and the error text. The first tests check accepted flags, the values
 * they leave behind and the defaults without them. The last ones check that help stops the parsing
 * and that bad input gives an error the user can act on. No window or game session is started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/desktop/Options.h"

namespace brass::desktop {
namespace {

ParseResult Parse(std::vector<const char*> args, Options& out, std::string& error) {
    // Takes the place of argv[0], the program name, so the flags start at index 1 as they do in
    // main. The vector is taken by value, so the insertion stays out of the caller's list.
    args.insert(args.begin(), "brasshall");
    return ParseOptions(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(DesktopOptions, ReadsEveryFlag) {
    Options o;
    std::string error;
    // ASSERT rather than EXPECT: after a failed parse the checks below would only add noise, and
    // the streamed error tells which flag was refused.
    ASSERT_EQ(Parse({"--size",
                     "800x600",
                     "--fullscreen",
                     "--save-dir",
                     "/tmp/x",
                     "--fresh",
                     "--seed",
                     "42",
                     "--remote-config",
                     "rc.json",
                     "--screenshot",
                     "s.png",
                     "--frames",
                     "7",
                     "--fps",
                     "30",
                     "--ui-scale",
                     "1.5",
                     "--skip-splash",
                     "--autoplay",
                     "2",
                     "--draw-every",
                     "8",
                     "--stats",
                     "--press",
                     "T@60",
                     "--press",
                     "Escape@90",
                     "--shadows",
                     "map",
                     "--broken"},
                    o, error),
              ParseResult::Run)
        << error;
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.saveDir, "/tmp/x");
    EXPECT_TRUE(o.fresh);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.remoteConfig, "rc.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.frames, 7);
    EXPECT_EQ(o.fps, 30);
    EXPECT_FLOAT_EQ(o.uiScale, 1.5f);
    EXPECT_TRUE(o.skipSplash);
    EXPECT_EQ(o.autoplayDays, 2);
    EXPECT_EQ(o.drawEvery, 8);
    EXPECT_TRUE(o.stats);
    // Repeated --press flags add up in the order given. The size must hold before the elements are
    // indexed, hence ASSERT.
    ASSERT_EQ(o.presses.size(), 2u);
    EXPECT_EQ(o.presses[0].key, "T");
    EXPECT_EQ(o.presses[0].frame, 60);
    EXPECT_EQ(o.presses[1].key, "Escape");
    EXPECT_EQ(o.presses[1].frame, 90);
    EXPECT_TRUE(o.shadowMap);
    EXPECT_TRUE(o.brokenStation);

    // The last of --fullscreen / --windowed wins.
    ASSERT_EQ(Parse({"--fullscreen", "--windowed"}, o, error), ParseResult::Run);
    // The second parse reuses o, which the first one left fullscreen, so false here shows that
    // --windowed really clears the flag.
    EXPECT_FALSE(o.fullscreen);
}

TEST(DesktopOptions, ReadsWhereThePlayerStarts) {
    Options o;
    std::string error;
    // The order is x, z, yaw, pitch. The value starts with a minus sign and must still be read as
    // the value of --view, not as another flag.
    ASSERT_EQ(Parse({"--view", "-1.5,-14,0,-5.5"}, o, error), ParseResult::Run) << error;
    // startView is empty unless the flag is given, so it is checked before it is dereferenced.
    ASSERT_TRUE(o.startView);
    EXPECT_FLOAT_EQ(o.startView->x, -1.5f);
    EXPECT_FLOAT_EQ(o.startView->z, -14.f);
    EXPECT_FLOAT_EQ(o.startView->yaw, 0.f);
    EXPECT_FLOAT_EQ(o.startView->pitch, -5.5f);
    // A new Options, because o already holds a start view from the parse above.
    Options plain;
    ASSERT_EQ(Parse({}, plain, error), ParseResult::Run);
    EXPECT_FALSE(plain.startView) << "the player starts where the venue puts it";
}

// These numbers are what a player gets by starting the program with no arguments; changing a
// default in Options means changing it here too.
TEST(DesktopOptions, DefaultsPlayInAWindow) {
    Options o;
    std::string error;
    ASSERT_EQ(Parse({}, o, error), ParseResult::Run);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_FALSE(o.fresh);
    EXPECT_FALSE(o.seedGiven) << "without --seed a launch seeds from the clock";
}

TEST(DesktopOptions, RecordsAndReplays) {
    Options o;
    std::string error;
    ASSERT_EQ(Parse({"--record", "/tmp/a.replay", "--frames", "90"}, o, error), ParseResult::Run) << error;
    EXPECT_EQ(o.record, "/tmp/a.replay");
    // framesGiven tells a frame count that was asked for from the default one, which frames alone
    // cannot show.
    EXPECT_TRUE(o.framesGiven) << "with --record, --frames ends the session";
    Options p;
    ASSERT_EQ(Parse({"--replay", "b.replay"}, p, error), ParseResult::Run) << error;
    EXPECT_EQ(p.replay, "b.replay");
    EXPECT_TRUE(p.record.empty());
    EXPECT_FALSE(p.framesGiven);
}

TEST(DesktopOptions, HelpWinsOverLaterFlags) {
    Options o;
    std::string error;
    // Parsing stops at --help, so the unknown flag after it is not reached; on its own --bogus is
    // an error, as the table in the next test shows.
    EXPECT_EQ(Parse({"--help", "--bogus"}, o, error), ParseResult::Help);
    EXPECT_EQ(Parse({"-h"}, o, error), ParseResult::Help);
}

TEST(DesktopOptions, RejectsBadInputNamingTheFlag) {
    // Each row is an argument list and a piece of text its error must contain. Some values are
    // malformed ("800x", "12abc"), others are well formed but out of range: 10x10 is too small,
    // 1001 fps too fast, a pitch of 90 too steep. "nan" needs its own rows because standard float
    // parsing accepts it and range checks written as comparisons can let it through. --draw-every
    // 4 is a fair value refused for want of --autoplay, and --record with --replay fails as a
    // pair.
    const struct {
        std::vector<const char*> args;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--save-dir", ""}, "--save-dir"},
        {{"--size"}, "--size"},
        {{"--size", "800"}, "--size"},
        {{"--size", "800x"}, "--size"},
        {{"--size", "x600"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--size", "800x600x2"}, "--size"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "many"}, "--frames"},
        {{"--screenshot"}, "--screenshot"},
        {{"--save-dir"}, "--save-dir"},
        {{"--fresh", "--remote-config"}, "--remote-config"},
        {{"--fps"}, "--fps"},
        {{"--fps", "-1"}, "--fps"},
        {{"--fps", "60x"}, "--fps"},
        {{"--fps", "1001"}, "--fps"},
        {{"--ui-scale", "0.4"}, "--ui-scale"},
        {{"--ui-scale", "nan"}, "--ui-scale"},
        {{"--ui-scale", "big"}, "--ui-scale"},
        {{"--autoplay", "0"}, "--autoplay"},
        {{"--shadows", "soft"}, "--shadows"},
        {{"--shadows"}, "--shadows"},
        {{"--autoplay"}, "--autoplay"},
        {{"--autoplay", "1", "--draw-every", "0"}, "--draw-every"},
        {{"--autoplay", "1", "--draw-every", "601"}, "--draw-every"},
        {{"--draw-every", "4"}, "--draw-every"},
        {{"--press"}, "--press"},
        {{"--press", "T"}, "--press"},
        {{"--press", "@60"}, "--press"},
        {{"--press", "T@0"}, "--press"},
        {{"--press", "T@soon"}, "--press"},
        {{"--record"}, "--record"},
        {{"--record", ""}, "--record"},
        {{"--replay", ""}, "--replay"},
        {{"--record", "a.replay", "--replay", "b.replay"}, "do not go together"},
        {{"--view"}, "--view"},
        {{"--view", "1,2,3"}, "--view"},
        {{"--view", "1,2,3,4,5"}, "--view"},
        {{"--view", "1,,3,4"}, "--view"},
        {{"--view", "1,2,3,90"}, "--view"},
        {{"--view", "nan,2,3,4"}, "--view"},
    };
    for (const auto& c : cases) {
        // Both are made anew for each row, so a message left by the previous row cannot satisfy
        // the search below.
        Options o;
        std::string error;
        // The label is the row's first argument; several rows share one, so the error text printed
        // by the next check helps to tell them apart.
        EXPECT_EQ(Parse(c.args, o, error), ParseResult::Error) << c.args.front();
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace brass::desktop
