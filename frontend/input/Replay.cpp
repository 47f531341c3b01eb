/*
 * Writes the input of a session as text, one record a line, and reads it back so that the run can
 * be repeated and compared. ReplayRecorder puts the start settings first, then for each frame its
 * number and time step, the events gathered for it and the two sums of the state reached.
 * ParseReplay checks that shape and rebuilds SDL events from it, and CheckReplayFrame holds a
 * replayed frame against the recorded sums. Begin has to come before the first frame, and each
 * frame's events before its EndFrame. Floats are stored as their bits, so they come back exactly.
 */
#include "frontend/input/Replay.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace brass::desktop {

namespace {

constexpr const char* kMagic = "brasshall-replay";
// ParseReplay accepts this number alone, so raising it turns away the recordings made before.
constexpr int kVersion = 1;
// The SDL user event codes of the page's pause and resume.
constexpr Sint32 kPagePaused = 0x50415553;   // "PAUS"
constexpr Sint32 kPageResumed = 0x52534d45;  // "RSME"

// Copying the bytes is the defined way to read a float's bits; a pointer cast would break the
// aliasing rules. 1.0f gives 1065353216, which is 0x3f800000.
std::uint32_t Bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float FromBits(std::uint32_t u) {
    float f = 0.f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// Typed text may hold spaces, which would split the field when it is read back with >>, so each
// byte becomes two digits: "Hi" is written 4869. An empty text becomes "-", as an empty field
// could not be read at all. The unsigned cast keeps bytes above 127 at two digits.
std::string Hex(const char* text) {
    std::string out;
    for (const char* c = text; *c; ++c) out += fmt::format("{:02x}", static_cast<unsigned char>(*c));
    return out.empty() ? "-" : out;
}

// The reverse of Hex, taking only the lower-case digits that Hex writes. On a false result out may
// be partly filled and without its closing zero.
bool Unhex(const std::string& hex, char* out, std::size_t size) {
    if (hex == "-") {
        out[0] = '\0';
        return true;
    }
    // The >= leaves room for the closing zero: a buffer of 32 takes 31 bytes, or 62 digits.
    if (hex.size() % 2 != 0 || hex.size() / 2 >= size) return false;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        // Each digit moves the earlier one up by four bits: "4a" goes from 4 to 64 + 10 = 74, the
        // letter J.
        for (std::size_t j = i; j < i + 2; ++j) {
            const char c = hex[j];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else
                return false;
        }
        out[i / 2] = static_cast<char>(value);
    }
    out[hex.size() / 2] = '\0';
    return true;
}

}  // namespace

// Wrapping the page's pause in an SDL event lets it be recorded and replayed in its place among
// the other input.
SDL_Event PagePauseEvent(bool paused) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = paused ? kPagePaused : kPageResumed;
    return e;
}

// Writes paused only when the result is true.
bool IsPagePause(const SDL_Event& e, bool& paused) {
    if (e.type != SDL_USEREVENT || (e.user.code != kPagePaused && e.user.code != kPageResumed)) return false;
    paused = e.user.code == kPagePaused;
    return true;
}

// This list, the switch in ReplayRecorder::Event and the records in ParseReplay belong together: a
// kind allowed here but missing in Event is dropped without a word. Of the window events only the
// focus changes pass, the ones Controls acts on.
bool Recordable(const SDL_Event& e) {
    bool paused = false;
    if (IsPagePause(e, paused)) return true;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        default:
            return false;
    }
}

// Starts over: the old text, the waiting events and the frame count are all dropped, so one
// recorder can make several recordings in turn.
void ReplayRecorder::Begin(const ReplayStart& s) {
    // Words that may be empty are written as "-" so the reader finds something in their place.
    // args can do without, as it is read as the rest of its line.
    out_ = fmt::format("{} {}\nargs {}\nseed {}\nfresh {}\nskip-splash {}\nsize {} {}\nlanguage {}\n", kMagic,
                       kVersion, s.args, s.seed, s.fresh ? 1 : 0, s.skipSplash ? 1 : 0, s.width, s.height,
                       s.language.empty() ? "-" : s.language);
    out_ +=
        fmt::format("ui-scale {}\nhour {}\nbroken {}\ncalendar {}\nstart {}\n", Bits(s.uiScale), s.startHour,
                    s.brokenStation ? 1 : 0, s.calendar.empty() ? "-" : s.calendar, s.startChecksum);
    // The clock and loop lines are left out when unset; the parser then keeps the defaults of
    // ReplayStart.
    if (!s.clock.empty()) out_ += fmt::format("clock {} {}\n", s.clock, s.clockUtcOffset);
    if (s.pageLoop) out_ += "loop page\n";
    pending_.clear();
    frames_ = 0;
}

// Only gathers the event; it enters the recording with the next EndFrame, as part of that frame.
void ReplayRecorder::Event(const SDL_Event& e) {
    if (!Recordable(e)) return;
    // Handled apart from the switch below, which has no case for user events.
    if (bool paused = false; IsPagePause(e, paused)) {
        pending_ += fmt::format("P {}\n", paused ? 1 : 0);
        return;
    }
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Both key codes are needed on replay, since Controls walks by the scancode and picks
            // actions by the keycode.
            pending_ += fmt::format("k {} {} {} {} {}\n", e.type == SDL_KEYDOWN ? 1 : 0, e.key.keysym.sym,
                                    static_cast<int>(e.key.keysym.scancode), e.key.keysym.mod, e.key.repeat);
            break;
        case SDL_TEXTINPUT:
            pending_ += fmt::format("t {}\n", Hex(e.text.text));
            break;
        case SDL_MOUSEMOTION:
            pending_ += fmt::format("m {} {} {} {} {}\n", e.motion.x, e.motion.y, e.motion.xrel,
                                    e.motion.yrel, e.motion.state);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            pending_ += fmt::format("b {} {} {} {} {}\n", e.type == SDL_MOUSEBUTTONDOWN ? 1 : 0,
                                    e.button.button, e.button.x, e.button.y, e.button.clicks);
            break;
        case SDL_MOUSEWHEEL:
            pending_ += fmt::format("w {} {} {}\n", e.wheel.x, e.wheel.y, e.wheel.direction);
            break;
        case SDL_WINDOWEVENT:
            pending_ += fmt::format("v {}\n", e.window.event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // 0 is down, 1 up and 2 motion; ParseReplay turns them back by the same numbers.
            const int kind = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERUP ? 1 : 2;
            pending_ += fmt::format("g {} {} {} {} {} {} {} {}\n", kind, e.tfinger.touchId,
                                    e.tfinger.fingerId, Bits(e.tfinger.x), Bits(e.tfinger.y),
                                    Bits(e.tfinger.dx), Bits(e.tfinger.dy), Bits(e.tfinger.pressure));
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            pending_ += fmt::format("a {} {} {}\n", e.caxis.which, e.caxis.axis, e.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pending_ += fmt::format("p {} {} {}\n", e.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0,
                                    e.cbutton.which, e.cbutton.button);
            break;
        case SDL_QUIT:
            pending_ += "q\n";
            break;
        default:
            break;
    }
}

// The f line has to precede the events, because the parser hangs each event on the last frame it
// opened. A first frame of 0.5 s in which the quit came gives "f 1 1056964608", "q" and then the c
// line with both sums.
void ReplayRecorder::EndFrame(float dt, std::uint64_t checksum, std::uint64_t pose) {
    ++frames_;
    out_ += fmt::format("f {} {}\n", frames_, Bits(dt));
    out_ += pending_;
    out_ += fmt::format("c {} {}\n", checksum, pose);
    pending_.clear();
}

// The end line goes into the returned copy only, so the recording can go on after its text has
// been taken.
std::string ReplayRecorder::Text() const { return out_ + fmt::format("end {}\n", frames_); }

// Stops at the first line that does not fit and names its number in error. By then out already
// holds what was read before it, so it is to be used only when the result is true.
bool ParseReplay(const std::string& text, Replay& out, std::string& error) {
    out = Replay{};
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool ended = false;
    // Returns false so that a caller can set the message and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = fmt::format("line {}: {}", lineNo, why);
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Blank lines are allowed, even after the end line, but they count towards the line number
        // in messages.
        if (line.empty()) continue;
        if (ended) return fail("text after the end");
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        ReplayStart& s = out.start;
        // Fetched again for each line, since adding a frame can move the others in memory.
        ReplayFrame* f = out.frames.empty() ? nullptr : &out.frames.back();
        bool ok = true;
        if (lineNo == 1) {
            int version = 0;
            if (tag != kMagic || !(ls >> version)) return fail("not a brasshall replay");
            if (version != kVersion)
                return fail(fmt::format("replay version {}, this game reads {}", version, kVersion));
            continue;
        }
        if (tag == "args") {
            // Takes the rest of the line, so the arguments keep the spaces between them.
            std::getline(ls >> std::ws, s.args);
        } else if (tag == "seed") {
            ok = static_cast<bool>(ls >> s.seed);
        } else if (tag == "fresh" || tag == "skip-splash" || tag == "broken") {
            int v = 0;
            ok = static_cast<bool>(ls >> v);
            (tag == "fresh" ? s.fresh : tag == "broken" ? s.brokenStation : s.skipSplash) = v != 0;
        } else if (tag == "size") {
            ok = static_cast<bool>(ls >> s.width >> s.height) && s.width > 0 && s.height > 0;
        } else if (tag == "language") {
            ls >> s.language;
            if (s.language == "-") s.language.clear();
        } else if (tag == "calendar") {
            ls >> s.calendar;
            if (s.calendar == "-") s.calendar.clear();
        } else if (tag == "ui-scale") {
            std::uint32_t bits = 0;
            ok = static_cast<bool>(ls >> bits);
            s.uiScale = FromBits(bits);
        } else if (tag == "hour") {
            ok = static_cast<bool>(ls >> s.startHour);
        } else if (tag == "start") {
            ok = static_cast<bool>(ls >> s.startChecksum);
        } else if (tag == "clock") {
            ok = static_cast<bool>(ls >> s.clock >> s.clockUtcOffset);
        } else if (tag == "loop") {
            std::string kind;
            // The recorder only ever writes "page"; "desktop" is accepted as the spelled-out
            // opposite.
            ok = static_cast<bool>(ls >> kind) && (kind == "page" || kind == "desktop");
            s.pageLoop = kind == "page";
        } else if (tag == "f") {
            long n = 0;
            std::uint32_t bits = 0;
            ok = static_cast<bool>(ls >> n >> bits);
            // Numbers run on from 1 without gaps, so the third f line must say 3. A lost or
            // doubled frame is found here and not as a puzzling mismatch during the replay.
            if (ok && n != static_cast<long>(out.frames.size()) + 1)
                return fail(fmt::format("frame {} where frame {} was due", n, out.frames.size() + 1));
            // A bad record adds its frame as well, but the test at the end of the loop then turns
            // the whole text away.
            out.frames.emplace_back().dt = FromBits(bits);
        } else if (tag == "c") {
            if (!f) return fail("a checksum before any frame");
            ok = static_cast<bool>(ls >> f->checksum >> f->pose);
            // Marks the sums as present; CheckReplayFrame passes over a frame without the mark.
            f->checked = ok;
        } else if (tag == "end") {
            long n = 0;
            ok = static_cast<bool>(ls >> n);
            // Catches frames missing at the end, which the running numbers alone cannot show.
            if (ok && n != static_cast<long>(out.frames.size()))
                return fail(fmt::format("the end counts {} frames, the file holds {}", n, out.frames.size()));
            ended = true;
        } else {
            // An event of the last frame.
            if (!f) return fail("an event before any frame");
            // Zeroed first, so whatever the records do not carry, such as the timestamp and the
            // window id, is 0 in the replayed event.
            SDL_Event e{};
            if (tag == "k") {
                // Read into ints and narrowed afterwards: >> into a Uint8 would take one
                // character, so "12" would arrive as the code of "1".
                int down = 0, sym = 0, code = 0, mod = 0, repeat = 0;
                ok = static_cast<bool>(ls >> down >> sym >> code >> mod >> repeat);
                e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
                e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
                e.key.keysym.sym = sym;
                e.key.keysym.scancode = static_cast<SDL_Scancode>(code);
                e.key.keysym.mod = static_cast<Uint16>(mod);
                e.key.repeat = static_cast<Uint8>(repeat);
            } else if (tag == "t") {
                std::string hex;
                e.type = SDL_TEXTINPUT;
                // Text that does not fit the event's own buffer makes the record bad instead of
                // being cut short.
                ok = static_cast<bool>(ls >> hex) && Unhex(hex, e.text.text, sizeof e.text.text);
            } else if (tag == "m") {
                e.type = SDL_MOUSEMOTION;
                ok = static_cast<bool>(ls >> e.motion.x >> e.motion.y >> e.motion.xrel >> e.motion.yrel >>
                                       e.motion.state);
            } else if (tag == "b") {
                int down = 0, button = 0, clicks = 0;
                ok = static_cast<bool>(ls >> down >> button >> e.button.x >> e.button.y >> clicks);
                e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
                e.button.button = static_cast<Uint8>(button);
                e.button.clicks = static_cast<Uint8>(clicks);
            } else if (tag == "w") {
                e.type = SDL_MOUSEWHEEL;
                ok = static_cast<bool>(ls >> e.wheel.x >> e.wheel.y >> e.wheel.direction);
            } else if (tag == "v") {
                int event = 0;
                ok = static_cast<bool>(ls >> event);
                e.type = SDL_WINDOWEVENT;
                e.window.event = static_cast<Uint8>(event);
            } else if (tag == "g") {
                int kind = 0;
                std::uint32_t x = 0, y = 0, dx = 0, dy = 0, pressure = 0;
                ok = static_cast<bool>(ls >> kind >> e.tfinger.touchId >> e.tfinger.fingerId >> x >> y >>
                                       dx >> dy >> pressure) &&
                     kind >= 0 && kind <= 2;
                e.type = kind == 0 ? SDL_FINGERDOWN : kind == 1 ? SDL_FINGERUP : SDL_FINGERMOTION;
                e.tfinger.x = FromBits(x);
                e.tfinger.y = FromBits(y);
                e.tfinger.dx = FromBits(dx);
                e.tfinger.dy = FromBits(dy);
                e.tfinger.pressure = FromBits(pressure);
            } else if (tag == "a") {
                int axis = 0, value = 0;
                e.type = SDL_CONTROLLERAXISMOTION;
                ok = static_cast<bool>(ls >> e.caxis.which >> axis >> value);
                e.caxis.axis = static_cast<Uint8>(axis);
                e.caxis.value = static_cast<Sint16>(value);
            } else if (tag == "p") {
                int down = 0, button = 0;
                ok = static_cast<bool>(ls >> down >> e.cbutton.which >> button);
                e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
                e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
                e.cbutton.button = static_cast<Uint8>(button);
            } else if (tag == "q") {
                e.type = SDL_QUIT;
            } else if (tag == "P") {
                int paused = 0;
                ok = static_cast<bool>(ls >> paused);
                // Replaces the whole event, so the user codes stay known to PagePauseEvent and
                // IsPagePause alone.
                e = PagePauseEvent(paused != 0);
            } else {
                return fail("unknown record \"" + tag + "\"");
            }
            // f was tested at the top of this branch, so an event always has a frame to go to.
            if (ok) f->events.push_back(e);
        }
        // The one place where a missing or unreadable field ends the parse, whichever record it
        // was in.
        if (!ok) return fail("bad " + tag + " record");
    }
    if (lineNo == 0) return fail("empty file");
    // A recording cut off between two lines reads without any error up to that point; only the
    // missing end line gives it away.
    if (!ended) return fail("the recording ends early (no end line)");
    return true;
}

bool LoadReplay(const std::string& path, Replay& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    // An empty file leaves text empty, which ParseReplay then reports.
    text << file.rdbuf();
    if (!ParseReplay(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Replaces a file that is already there; after a failed write the old content is gone.
bool SaveReplay(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closed before the test because buffered text may reach the disk only now, and a full disk
    // would show only then.
    file.close();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Folds the bits of the five floats into one number, so the smallest difference in place or view
// counts, even 0.0 against -0.0. A missing player gives 0.
std::uint64_t PoseHash(bool present, float x, float y, float z, float yaw, float pitch) {
    if (!present) return 0;
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a 64
    for (const float f : {x, y, z, yaw, pitch}) {
        const std::uint32_t u = Bits(f);
        // Takes the lowest byte first by shifting, which makes the result the same on machines of
        // either byte order: 1.0f feeds 00, 00, 80, 3f.
        for (int i = 0; i < 4; ++i) {
            h ^= (u >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// True also means that there was nothing to compare: a frame before the first, one past the end of
// the recording, or one without sums. error is written only on a false result.
bool CheckReplayFrame(const Replay& replay, long frame, std::uint64_t checksum, std::uint64_t pose,
                      std::string& error) {
    if (frame < 1 || frame > static_cast<long>(replay.frames.size())) return true;
    // Frames count from 1, so frame 1 is at index 0.
    const ReplayFrame& f = replay.frames[static_cast<std::size_t>(frame - 1)];
    if (!f.checked) return true;
    // Compared ahead of the pose, so when both differ the message is about the state and shows the
    // two sums.
    if (f.checksum != checksum) {
        error = fmt::format(
            "the replay parted at frame {}: the state's checksum is {:016x}, the recording's {:016x}", frame,
            checksum, f.checksum);
        return false;
    }
    if (f.pose != pose) {
        error = fmt::format(
            "the replay parted at frame {}: the player stands or looks elsewhere than recorded", frame);
        return false;
    }
    return true;
}

}  // namespace brass::desktop
