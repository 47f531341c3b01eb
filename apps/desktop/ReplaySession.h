#pragma once
// --record and --replay in the desktop's main loop: what is recorded from the window's events and steps, and
// how a recording takes the place of the window's input while it plays back.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "apps/desktop/Options.h"
#include "frontend/input/Replay.h"

namespace brass::desktop {

/// The hash of the player's place and look this frame (0 outside the hall), checked beside the store's.
std::uint64_t PlayerPose();

/// The hash of the player's place and look this frame (0 outside the hall), checked beside the store's.
std::uint64_t PlayerPose();

class ReplaySession {
public:
    ~ReplaySession();
    /// Reads --replay's file and puts its start (seed, size, settings) into `opt`; false with `error`. While
    /// recording without --seed, draws the clock's seed into `opt` so the recording keeps the one used.
    bool Load(Options& opt, std::string& error);
    bool recording() const { return recording_; }
    bool replaying() const { return replay_.has_value(); }
    /// Playing back a recording the web page made: the frame goes as the page's does.
    bool pageLoop() const { return replay_ && replay_->start.pageLoop; }
    /// The system language to use: the recorded one while replaying, else `system`.
    std::string Language(const std::string& system);
    /// The date of in-game day 1 while recording (today) or replaying (the recorded one); empty: the
    /// device's clock, as a person's game has it.
    std::string CalendarStart();
    /// The clock a recording's session ran on from (the page's), and its zone's offset; empty: none.
    std::string ClockStart() const { return replay_ ? replay_->start.clock : std::string(); }
    int ClockUtcOffset() const { return replay_ ? replay_->start.clockUtcOffset : 0; }
    /// Once the session has started: begins the recording, or checks the save is the one the recording
    /// started from (false with `error` when it is not).
    bool Started(const Options& opt, const std::string& args, std::uint64_t checksum, std::string& error);
    /// At the start of frame `frame`, before the window's events are polled: while replaying, queues the
    /// recorded events of the frame (the window's own input is held back meanwhile).
    void BeginFrame(long frame);
    /// Every event the game handles.
    void Event(const SDL_Event& e);
    /// The frame's time step: the recorded one while replaying.
    float Step(long frame, float dt) const;
    /// After the frame's step. False when the session should end: the recording has its frames, the replay
    /// its end, or the replay parted (then `error` says where and `parted()` is true).
    bool EndFrame(long frame, float dt, std::uint64_t checksum, std::string& error);
    bool parted() const { return parted_; }
    /// At exit: writes the recording, or says how a replay that did not part went; false with `error` on a
    /// failure (the file cannot be written, the replay stopped short of its end).
    bool Finish(std::string& error);

private:
    Options opt_;
    bool recording_ = false;
    ReplayRecorder recorder_;
    std::optional<Replay> replay_;
    long played_ = 0;
    bool parted_ = false;
    std::uint64_t last_ = 0;
    std::string language_;
    std::string calendar_;
};

}  // namespace brass::desktop
