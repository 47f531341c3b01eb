/*
 * Checks that a play session written out as text reads back unchanged, and that a replay can be
 * compared with it frame by frame. The tests hand SDL events to a ReplayRecorder after Begin,
 * close each frame with EndFrame, then pass Text() to ParseReplay and compare the resulting Replay
 * with what went in. An event belongs to the frame that the next EndFrame closes, so the order of
 * these calls is part of what is tested. Refusals use texts written by hand, and the frame check
 * uses a Replay filled in directly. The events are plain structs, so no window is opened and SDL
 * is never initialised.
 */
#include "frontend/input/Replay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace brass::desktop {
namespace {

// The event is zeroed first, so whatever a test leaves unset reads as 0 instead of leftover stack
// bytes.
SDL_Event Key(bool down, SDL_Keycode sym, SDL_Scancode code, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    return e;
}

// Every kind of event a recording keeps comes back with the fields the input layer reads, and the time
// steps to the last bit.
TEST(Replay, RoundTripKeepsEventsStepsAndStart) {
    ReplayStart start;
    start.args = "--fresh --seed 9 --autoplay 1 --frames 3";
    // This is 2^64 - 59: too large for a signed 64-bit integer and not exactly representable as a
    // double, so reading the seed through either type would fail the comparison below.
    start.seed = 18446744073709551557ull;
    start.fresh = true;
    start.width = 640;
    start.height = 360;
    start.language = "de_DE";
    start.uiScale = 1.25f;
    start.startHour = 8;
    start.calendar = "2027-01-04";
    start.startChecksum = 0xfedcba9876543210ull;

    ReplayRecorder rec;
    rec.Begin(start);
    rec.Event(Key(true, SDLK_w, SDL_SCANCODE_W, KMOD_LSHIFT));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Records are split at spaces, so text holding a space must not be cut there. The five bytes
    // and their terminator fit easily in SDL's 32-byte text buffer.
    std::strcpy(text.text.text, "a b\xc3\xa9");  // a space and a two-byte letter
    rec.Event(text);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 320;
    motion.motion.y = 181;
    motion.motion.xrel = -7;
    motion.motion.yrel = 3;
    rec.Event(motion);
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;  // a pad plugged in stays out of the recording
    rec.Event(added);
    // A step with no short decimal form: it survives as text only if enough digits are written,
    // nine significant ones being enough for any float.
    const float oddStep = 0.0123456789f;
    // After the step come the state checksum and the pose hash. Each frame gets its own pair, so
    // values swapped or shifted by a frame would show.
    rec.EndFrame(1.f / 60.f, 11, 12);
    rec.EndFrame(oddStep, 21, 22);  // a frame with no events
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.x = 5;
    button.button.y = 6;
    button.button.clicks = 1;
    rec.Event(button);
    SDL_Event finger{};
    finger.type = SDL_FINGERMOTION;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.1f;
    finger.tfinger.dy = -0.003f;
    rec.Event(finger);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    // The lowest value a signed 16-bit axis can hold.
    axis.caxis.value = -32768;
    rec.Event(axis);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    rec.Event(focus);
    rec.EndFrame(0.1f, 31, 32);

    Replay back;
    std::string error;
    ASSERT_TRUE(ParseReplay(rec.Text(), back, error)) << error;
    EXPECT_EQ(back.start.args, start.args);
    EXPECT_EQ(back.start.seed, start.seed);
    EXPECT_TRUE(back.start.fresh);
    // Never set above, so this shows that an untouched flag comes back false beside one that was
    // set.
    EXPECT_FALSE(back.start.skipSplash);
    EXPECT_EQ(back.start.width, 640);
    EXPECT_EQ(back.start.height, 360);
    EXPECT_EQ(back.start.language, "de_DE");
    EXPECT_EQ(back.start.uiScale, 1.25f);
    EXPECT_EQ(back.start.startHour, 8);
    EXPECT_EQ(back.start.calendar, "2027-01-04");
    EXPECT_EQ(back.start.startChecksum, start.startChecksum);

    ASSERT_EQ(back.frames.size(), 3u);
    // Steps are compared exactly, not with a tolerance: a replay adds them up frame after frame,
    // so even a last-bit difference could make it drift from the recording.
    EXPECT_EQ(back.frames[0].dt, 1.f / 60.f);
    EXPECT_EQ(back.frames[1].dt, oddStep);
    EXPECT_EQ(back.frames[1].checksum, 21u);
    EXPECT_EQ(back.frames[1].pose, 22u);
    EXPECT_TRUE(back.frames[1].events.empty());

    const auto& first = back.frames[0].events;
    // Four events went in before the first EndFrame; the controller one was dropped and the other
    // three kept their order.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].type, SDL_KEYDOWN);
    EXPECT_EQ(first[0].key.keysym.sym, SDLK_w);
    EXPECT_EQ(first[0].key.keysym.scancode, SDL_SCANCODE_W);
    EXPECT_EQ(first[0].key.keysym.mod, KMOD_LSHIFT);
    EXPECT_EQ(first[1].type, SDL_TEXTINPUT);
    EXPECT_STREQ(first[1].text.text, "a b\xc3\xa9");
    EXPECT_EQ(first[2].motion.x, 320);
    EXPECT_EQ(first[2].motion.y, 181);
    EXPECT_EQ(first[2].motion.xrel, -7);
    EXPECT_EQ(first[2].motion.yrel, 3);

    const auto& last = back.frames[2].events;
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(last[0].type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(last[0].button.button, SDL_BUTTON_LEFT);
    EXPECT_EQ(last[0].button.x, 5);
    EXPECT_EQ(last[0].button.clicks, 1);
    EXPECT_EQ(last[1].type, SDL_FINGERMOTION);
    EXPECT_EQ(last[1].tfinger.fingerId, 3);
    EXPECT_EQ(last[1].tfinger.x, 0.1f);
    EXPECT_EQ(last[1].tfinger.dy, -0.003f);
    EXPECT_EQ(last[2].caxis.axis, SDL_CONTROLLER_AXIS_RIGHTX);
    EXPECT_EQ(last[2].caxis.value, -32768);
    EXPECT_EQ(last[3].window.event, SDL_WINDOWEVENT_FOCUS_LOST);
}

// A recording of the web page says so, and the page's own pause and resume come back in their place among
// the input events of their frame; a desktop recording reads as the desktop's loop.
TEST(Replay, ThePagesLoopAndItsPauseComeBackInPlace) {
    ReplayStart start;
    start.seed = 4;
    start.pageLoop = true;
    start.clock = "2027-01-04T18:40:12";
    start.clockUtcOffset = -18000;
    ReplayRecorder rec;
    rec.Begin(start);
    rec.Event(Key(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    rec.Event(PagePauseEvent(true));
    rec.EndFrame(1.f / 60.f, 1, 2);
    // Here the resume comes before the key, while in the first frame the pause came after one, so
    // both orders within a frame are covered.
    rec.Event(PagePauseEvent(false));
    rec.Event(Key(true, SDLK_w, SDL_SCANCODE_W));
    rec.EndFrame(1.f / 60.f, 3, 4);
    Replay back;
    std::string error;
    ASSERT_TRUE(ParseReplay(rec.Text(), back, error)) << error;
    EXPECT_TRUE(back.start.pageLoop);
    EXPECT_EQ(back.start.clock, "2027-01-04T18:40:12");
    EXPECT_EQ(back.start.clockUtcOffset, -18000);
    ASSERT_EQ(back.frames.size(), 2u);
    // Folds the two answers of IsPagePause into one number: 1 for a pause, 0 for a resume, -1 for
    // any other event, where p carries no meaning.
    const auto paused = [](const SDL_Event& e) {
        bool p = false;
        return IsPagePause(e, p) ? (p ? 1 : 0) : -1;
    };
    ASSERT_EQ(back.frames[0].events.size(), 2u);
    EXPECT_EQ(back.frames[0].events[0].type, SDL_KEYDOWN);
    EXPECT_EQ(paused(back.frames[0].events[1]), 1);
    ASSERT_EQ(back.frames[1].events.size(), 2u);
    EXPECT_EQ(paused(back.frames[1].events[0]), 0);
    EXPECT_EQ(paused(back.frames[1].events[1]), -1) << "a key is no pause";

    ReplayStart desktop;
    // The same recorder and the same Replay are used again on purpose: Begin must start a new
    // text, and ParseReplay must clear the page flag and clock left by the previous parse. No
    // frame is recorded, so an empty recording must also be readable.
    rec.Begin(desktop);
    ASSERT_TRUE(ParseReplay(rec.Text(), back, error)) << error;
    EXPECT_FALSE(back.start.pageLoop);
    EXPECT_TRUE(back.start.clock.empty());
    EXPECT_FALSE(ParseReplay("brasshall-replay 1\nloop phone\nend 0\n", back, error));
    EXPECT_NE(error.find("bad loop record"), std::string::npos) << error;
}

// A damaged or cut file is refused with the line that is wrong, never played as far as it goes.
TEST(Replay, RefusesDamagedFiles) {
    const std::string head = "brasshall-replay 1\nseed 1\n";
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "empty"},
        {"a saved game\n", "line 1: not a brasshall replay"},
        {"brasshall-replay 2\nend 0\n", "version 2"},
        {head + "f 1 0\nc 1 2\n", "ends early"},
        {head + "f 1 0\nf 3 0\nend 2\n", "line 4: frame 3 where frame 2 was due"},
        {head + "k 1 119 26 0 0\nend 0\n", "line 3: an event before any frame"},
        {head + "f 1 0\nz 1\nend 1\n", "line 4: unknown record \"z\""},
        {head + "f 1 0\nm 1 2\nend 1\n", "line 4: bad m record"},
        {head + "f 1 0\nt 6\nend 1\n", "line 4: bad t record"},
        {head + "f 1 0\nend 2\n", "the end counts 2 frames, the file holds 1"},
        {head + "f 1 0\nend 1\nf 2 0\n", "line 5: text after the end"},
    };
    for (const auto& c : cases) {
        Replay out;
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, out, error)) << c.text;
        // Only a part of the message is matched, so its surrounding wording may change, but the
        // line number and the reason may not.
        EXPECT_NE(error.find(c.says), std::string::npos) << "got \"" << error << "\" for\n" << c.text;
    }
}

// The first frame whose state differs is named; frames without a recorded checksum are not judged.
TEST(Replay, NamesTheFrameWhereItParted) {
    Replay r;
    r.frames.resize(3);
    // Each frame lists its step, events, whether a checksum was recorded, the checksum and the
    // pose. CheckReplayFrame counts from 1, so its frame 1 is frames[0].
    r.frames[0] = {0.1f, {}, true, 5, 6};
    r.frames[1] = {0.1f, {}, false, 0, 0};
    r.frames[2] = {0.1f, {}, true, 7, 8};
    std::string error;
    EXPECT_TRUE(CheckReplayFrame(r, 1, 5, 6, error));
    EXPECT_TRUE(CheckReplayFrame(r, 2, 99, 99, error));
    EXPECT_FALSE(CheckReplayFrame(r, 3, 70, 8, error));
    EXPECT_NE(error.find("parted at frame 3"), std::string::npos) << error;
    // The state reached is 70, which is 0x46, printed as sixteen hex digits.
    EXPECT_NE(error.find("0000000000000046"), std::string::npos) << error;  // the checksum reached
    error.clear();
    // The checksum 5 matches and only the pose differs, 60 against 6, so the message must speak of
    // the player's pose.
    EXPECT_FALSE(CheckReplayFrame(r, 1, 5, 60, error));
    EXPECT_NE(error.find("parted at frame 1"), std::string::npos) << error;
    EXPECT_NE(error.find("stands or looks"), std::string::npos) << error;
}

TEST(Replay, PoseHashSeesEveryCoordinate) {
    const std::uint64_t base = PoseHash(true, 1.f, 2.f, 3.f, 40.f, -5.f);
    EXPECT_EQ(base, PoseHash(true, 1.f, 2.f, 3.f, 40.f, -5.f));
    // Without a pose the hash is 0, whatever the coordinates say.
    EXPECT_EQ(PoseHash(false, 1.f, 2.f, 3.f, 40.f, -5.f), 0u);
    EXPECT_NE(base, PoseHash(true, 1.f, 2.f, 3.f, 40.f, -5.0001f));
    // Near 40 neighbouring floats are about 0.000004 apart, so this is a truly different value,
    // only a few steps away; rounding before hashing would lose it.
    EXPECT_NE(base, PoseHash(true, 1.f, 2.f, 3.f, 40.00001f, -5.f));
    EXPECT_NE(base, PoseHash(true, 1.f, 2.00001f, 3.f, 40.f, -5.f));
    // The same numbers with two swapped must hash differently, which a plain sum or XOR of the
    // coordinates would not manage.
    EXPECT_NE(base, PoseHash(true, 2.f, 1.f, 3.f, 40.f, -5.f));
}

}  // namespace
}  // namespace brass::desktop
