/*
 * Takes a recording or a playback through the main loop's life. Load settles the options before
 * the window, the save and the seed depend on them. Language and CalendarStart keep what they hand
 * out, so both must be asked before Started writes them into the recording's start. Each frame
 * then goes BeginFrame, Event, Step, EndFrame: recorded events enter the SDL queue, the recorded
 * time step replaces the measured one, and the resulting store checksum and player pose are
 * compared with the recorded ones. Finish saves the file or reports the outcome.
 */
#include "apps/desktop/ReplaySession.h"

#include <cstdio>

#include <fmt/format.h>

#include "content/GameSession.h"
#include "frontend/input/Controls.h"
#include "platform/base/CivilTime.h"
#include "platform/input/FirstPersonController.h"
#include "platform/scene/Transform.h"
#include "platform/services/Calendar.h"

namespace brass::desktop {

namespace {

// While a recording plays, the window's own input is held back: only the recorded events steer the game
// (they are queued past this filter). Closing the window still quits.
int HoldBackInput(void*, SDL_Event* e) { return e->type == SDL_QUIT || !Recordable(*e) ? 1 : 0; }

}  // namespace

// Without a walker the flag is false and the numbers are zeros, so that case is told from a player
// standing at the origin by the flag alone.
std::uint64_t PlayerPose() {
    const bh::FirstPersonController* w = PlayerWalker();
    if (!w) return PoseHash(false, 0.f, 0.f, 0.f, 0.f, 0.f);
    const bh::Vec3 at = w->transform().position();
    return PoseHash(true, at.x, at.y, at.z, w->yaw(), w->pitch());
}

// The filter belongs to SDL, not to this object; left in place it would go on holding back the
// window's input.
ReplaySession::~ReplaySession() {
    if (replay_) SDL_SetEventFilter(nullptr, nullptr);
}

bool ReplaySession::Load(Options& opt, std::string& error) {
    opt_ = opt;
    recording_ = !opt.record.empty();
    if (recording_ && !opt.seedGiven) {
        // The clock's seed, drawn here so the recording keeps the one the session uses.
        opt.seed = content::SessionOptions::ClockSeed();
        // Marked as given so that Run uses this seed instead of drawing a second one from the
        // clock.
        opt.seedGiven = true;
        opt_ = opt;
    }
    if (opt.replay.empty()) return true;
    Replay replay;
    if (!LoadReplay(opt.replay, replay, error)) return false;
    const ReplayStart& s = replay.start;
    opt.seed = s.seed;
    opt.seedGiven = true;
    opt.fresh = s.fresh;
    opt.skipSplash = s.skipSplash;
    opt.width = s.width;
    opt.height = s.height;
    // Desktop fullscreen would take the screen's size in place of the recorded width and height.
    opt.fullscreen = false;
    opt.uiScale = s.uiScale;
    opt.startHour = s.startHour;
    opt.brokenStation = s.brokenStation;
    // The recorded events are the player now.
    opt.autoplayDays = 0;
    opt.presses.clear();
    replay_ = std::move(replay);
    opt_ = opt;
    return true;
}

std::string ReplaySession::Language(const std::string& system) {
    language_ = replay_ ? replay_->start.language : system;
    return language_;
}

std::string ReplaySession::CalendarStart() {
    // A recording must not depend on the day it is played back: its dates follow the in-game days from
    // the day it was made.
    if (replay_)
        calendar_ = replay_->start.calendar;
    else if (recording_)
        calendar_ = bh::FormatIsoDate(bh::UtcNow());
    return calendar_;
}

bool ReplaySession::Started(const Options& opt, const std::string& args, std::uint64_t checksum,
                            std::string& error) {
    if (recording_) {
        // With args "--fresh" and a drawn seed of 42, the stored command line becomes "--fresh
        // --seed 42".
        ReplayStart s;
        // Made again with the same seed, whether or not it was given.
        s.args =
            args.find("--seed") == std::string::npos ? args + " --seed " + std::to_string(opt.seed) : args;
        s.seed = opt.seed;
        s.fresh = opt.fresh;
        s.skipSplash = opt.skipSplash;
        s.width = opt.width;
        s.height = opt.height;
        s.language = language_;
        s.uiScale = opt.uiScale;
        s.startHour = opt.startHour;
        s.brokenStation = opt.brokenStation;
        s.calendar = calendar_;
        s.startChecksum = checksum;
        recorder_.Begin(s);
    }
    if (replay_) {
        if (checksum != replay_->start.startChecksum) {
            error = fmt::format(
                "the save this replay starts from differs from the recorded one (checksum {:016x}, recorded "
                "{:016x}); a recording made without --fresh plays back only on the save it started from",
                checksum, replay_->start.startChecksum);
            // Finish stays quiet once this is set, so the mismatch is reported a single time.
            parted_ = true;
            return false;
        }
        SDL_SetEventFilter(HoldBackInput, nullptr);
    }
    return true;
}

void ReplaySession::BeginFrame(long frame) {
    // Frames count from 1 and the list from 0, so frame 1 reads entry 0. A number outside the
    // recording queues nothing.
    if (!replay_ || frame < 1 || frame > static_cast<long>(replay_->frames.size())) return;
    for (SDL_Event e : replay_->frames[static_cast<std::size_t>(frame - 1)].events) {
        // The loop variable is a copy: the recording keeps its own timestamps while the game sees
        // this run's time.
        e.common.timestamp = SDL_GetTicks();
        // Past the filter that holds the window's own input back.
        if (SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0) < 1)
            std::fprintf(stderr, "brasshall: replay: could not queue an event: %s\n", SDL_GetError());
    }
}

void ReplaySession::Event(const SDL_Event& e) {
    if (recording_) recorder_.Event(e);
}

float ReplaySession::Step(long frame, float dt) const {
    if (!replay_ || frame < 1 || frame > static_cast<long>(replay_->frames.size())) return dt;
    return replay_->frames[static_cast<std::size_t>(frame - 1)].dt;
}

bool ReplaySession::EndFrame(long frame, float dt, std::uint64_t checksum, std::string& error) {
    last_ = checksum;
    const std::uint64_t pose = PlayerPose();
    if (recording_) {
        recorder_.EndFrame(dt, checksum, pose);
        // With --frames 60 and no screenshot, frame 60 returns false and ends the recording;
        // without --frames the length is left to the loop.
        return !(opt_.framesGiven && opt_.screenshot.empty() && frame >= opt_.frames);
    }
    if (!replay_) return true;
    played_ = frame;
    if (!CheckReplayFrame(*replay_, frame, checksum, pose, error)) {
        parted_ = true;
        return false;
    }
    // In a recording of 100 frames, frame 99 returns true and frame 100 false, which leaves
    // played_ equal to the total that Finish expects.
    return frame < static_cast<long>(replay_->frames.size());
}

bool ReplaySession::Finish(std::string& error) {
    if (recording_) {
        if (!SaveReplay(opt_.record, recorder_.Text(), error)) return false;
        std::printf("recorded %ld frames to %s, last checksum %016llx\n", recorder_.frames(),
                    opt_.record.c_str(), static_cast<unsigned long long>(last_));
        return true;
    }
    // A replay that parted has said where.
    if (!replay_ || parted_) return true;
    const long total = static_cast<long>(replay_->frames.size());
    // Reached when the loop ended early for another reason, such as the window being closed.
    if (played_ < total) {
        error = fmt::format("the replay stopped at frame {} of {}", played_, total);
        return false;
    }
    std::printf("replayed %ld frames of %s, every checksum matched, last %016llx\n", total,
                opt_.replay.c_str(), static_cast<unsigned long long>(last_));
    return true;
}

}  // namespace brass::desktop
