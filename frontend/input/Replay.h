#pragma once
// Recordings of a session's input: the seed and the settings it started with, then per frame the input
// events the game handled, the frame's time step and the save store's checksum after the step. Played back
// with the same events and steps, the game must reach the same checksum on every frame; the first frame
// where it does not is where the replay parted.
//
// The file is text, one record a line:
//   brasshall-replay 1
//   args --fresh --autoplay 1 ...   how it was made (scripts/renew-replays makes it again with these)
//   seed 1234 | fresh 1 | skip-splash 0 | size 1280 720 | language de | ui-scale <bits> | hour -1 | broken 0
//   calendar 2027-01-04             the date of in-game day 1 (a recorded session's calendar turns a page
//                                    with every in-game day, not with the device's clock)
//   clock 2027-01-04T18:40:12 3600  the device's local clock at the start and its zone's offset [s]: the
//                                    session's calendar ran on from it with the play time (the page's)
//   loop page                        made by the web page, whose frame loop differs (absent: the desktop's):
//                                    its pause is its own, the game does not step while it shows, and a
//                                    paused page takes no touch
//   start <checksum>                 the store once the session started
//   f <frame> <dt bits>              a frame, followed by its events:
//     k <down> <sym> <scancode> <mod> <repeat>   a key
//     t <hex bytes>                              typed text
//     m <x> <y> <xrel> <yrel> <buttons>          mouse motion
//     b <down> <button> <x> <y> <clicks>         a mouse button
//     w <x> <y> <direction>                      the wheel
//     v <window event>                           a window event (focus)
//     g <kind> <touch> <finger> <x> <y> <dx> <dy> <pressure bits>  a finger (kind 0 down, 1 up, 2 motion)
//     a <which> <axis> <value>                   a game controller axis
//     p <down> <which> <button>                  a game controller button
//     q                                          the window asked to quit
//     P <paused>                                 the page paused or resumed itself (its Resume button, the
//                                                game's quit), an SDL user event while played back
//   c <checksum> <pose>              the store after the frame's step, and the player's place and look
//                                    (the store changes only now and then; the pose shows a walk part)
//   end <frames>
// Floats are written as their bits, so a step is the same to the last bit when read back.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace brass::desktop {

/// How a session started: everything besides the input that decides how it goes.
struct ReplayStart {
    std::string args;  ///< the command line that made it, for renewing it
    std::uint64_t seed = 1;
    bool fresh = false;
    bool skipSplash = false;
    int width = 1280;
    int height = 720;
    std::string language;  ///< the system's language at the time; empty: none
    float uiScale = 1.f;
    int startHour = -1;
    bool brokenStation = false;
    std::string calendar;    ///< YYYY-MM-DD: the date of in-game day 1
    bool pageLoop = false;   ///< made by the web page's frame loop (see the file's comment)
    std::string clock;       ///< YYYY-MM-DDTHH:MM:SS: the clock the session ran on from; empty: `calendar`
    int clockUtcOffset = 0;  ///< [seconds east of UTC] the zone's offset then
    std::uint64_t startChecksum = 0;
};

struct ReplayFrame {
    float dt = 0.f;
    std::vector<SDL_Event> events;
    bool checked = false;  ///< a checksum was recorded after the step
    std::uint64_t checksum = 0;
    std::uint64_t pose = 0;
};

/// The events a recording keeps (keys, text, mouse, wheel, window focus, touch, pad sticks and buttons,
/// quit); the rest (a pad plugged in, the clipboard, ...) stay out of it.
bool Recordable(const SDL_Event& e);

/// The page's own pause or resume, as an event in the frame's stream, so it falls between the input events
/// where it happened.
SDL_Event PagePauseEvent(bool paused);
/// True when `e` is the page's pause or resume; `paused` says which.
bool IsPagePause(const SDL_Event& e, bool& paused);

/// Writes a recording as the session goes.
class ReplayRecorder {
public:
    void Begin(const ReplayStart& start);
    /// An event the game handled this frame (ignored unless `Recordable`).
    void Event(const SDL_Event& e);
    /// Ends the frame that took `dt`, with the store's checksum and the player's pose after its step.
    void EndFrame(float dt, std::uint64_t checksum, std::uint64_t pose);
    /// The whole recording so far, ended.
    std::string Text() const;
    long frames() const { return frames_; }

private:
    std::string out_;
    std::string pending_;  // this frame's events
    long frames_ = 0;
};

/// A recording read back.
struct Replay {
    ReplayStart start;
    std::vector<ReplayFrame> frames;  ///< frame 1 is frames[0]
};

/// Reads a recording; false with `error` (naming the line) when it is not one.
bool ParseReplay(const std::string& text, Replay& out, std::string& error);
bool LoadReplay(const std::string& path, Replay& out, std::string& error);
bool SaveReplay(const std::string& path, const std::string& text, std::string& error);

/// Compares the checksum and pose the game reached after `frame` (1-based) with the recorded ones; on a
/// difference `error` says at which frame the replay parted.
bool CheckReplayFrame(const Replay& replay, long frame, std::uint64_t checksum, std::uint64_t pose,
                      std::string& error);

/// A hash of the player's place and look (their float bits), 0 outside the hall.
std::uint64_t PoseHash(bool present, float x, float y, float z, float yaw, float pitch);

}  // namespace brass::desktop
