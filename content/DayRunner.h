#pragma once
// Runs business days headless the way a player ends them: at closing it taps the end-day button once, then
// the day-end screen's close control. Counts the customers who arrived during the day. A runner that works
// the counter also buys stations from the tablet's store in the calm before the doors let anyone in.
#include <string>
#include <vector>

#include "content/GameSession.h"
#include "game/customers/Customer.h"

namespace brass::content {

struct DayReport {
    int day = 0;            ///< the day number that closed
    int arrived = 0;        ///< customers who came in that day
    int served = 0;         ///< memberships sold that day
    int bought = 0;         ///< stations bought that day
    float earned = 0.f;     ///< cash that came in that day
    float spent = 0.f;      ///< cash that went out that day
    int xp = 0;             ///< experience towards the next level, at closing
    int level = 1;          ///< as the player counts it
    int wear = 0;           ///< health the bought stations have lost, all told
    int broken = 0;         ///< bought stations at 0 health or below
    float cash = 0.f;       ///< at closing
    float timeOfDay = 0.f;  ///< at closing
};

/// How the scripted player acts on the game. The runner decides; the hands carry it out.
class PlayerHands {
public:
    virtual ~PlayerHands() = default;
    /// Brings the player to `stand` (on the floor) looking at `target`; true once it is there, facing it.
    virtual bool GoTo(bh::Vec3 stand, bh::Vec3 target) = 0;
    /// Taps the button on `object` when it is shown; true when the tap was made.
    virtual bool Tap(bh::GameObject* object) = 0;
    /// Still carrying out an earlier act: the runner waits.
    virtual bool Busy() const { return false; }
};

/// Hands that act at once: the player is set down where it should stand, and buttons are clicked directly.
class DirectHands : public PlayerHands {
public:
    bool GoTo(bh::Vec3 stand, bh::Vec3 target) override;
    bool Tap(bh::GameObject* object) override;
};

/// The line the runners print for a closed day.
std::string DayLine(const DayReport& report);

class DayRunner {
public:
    /// With `serveCounter` the runner also works the membership counter: it walks up to the desk, looks at
    /// it, taps the interact button and answers every customer's wish with the matching membership button.
    /// Before the day's first customer it opens the tablet, buys on the station store what the cash pays for
    /// with a reserve left over (content/data/runner.json), and closes the tablet again.
    /// Without `hands` it acts directly.
    explicit DayRunner(GameSession& session, bool serveCounter = false, PlayerHands* hands = nullptr)
        : session_(session), serveCounter_(serveCounter), hands_(hands ? hands : &direct_) {}

    /// Steps until the venue's closing event of the current day; false when it does not come within
    /// `maxFrames`. The previous day's end-day flow is carried out on the way.
    bool RunToClosing(long maxFrames, DayReport& report);
    /// One frame of the player's decisions, after the session has stepped; true at the day's closing, with
    /// `report` filled. False as well when the venue is not running.
    bool Act(DayReport& report);
    /// A counter nobody has queued at for a while is left, and the player looks out over the hall until the
    /// next customer queues (off by default; the desktop's scripted player does it so its view shows the
    /// hall at play).
    void StrollWhenIdle(bool on) { stroll_ = on; }

private:
    void CountArrivals();
    void EndTheDay();
    void WorkTheCounter();
    void StandAtTheCounter();
    void LookOverTheHall();
    /// Closes the level-up screen and the rating request as a player would.
    void CloseScreens();
    /// Points the view at the doors and opens them; true once they are open.
    bool OpenTheDoors();
    /// What the view ray rests on now.
    bh::GameObject* Looking() const;
    /// Shops for stations on the tablet at a calm moment; true while at it, so nothing else is begun.
    bool BuyStations();
    /// Before the doors let the day's first customer in, with no screen up over play.
    bool CalmMoment() const;
    /// The first station for sale on the store that the cash pays for with the reserve left over; or null.
    GymMachine* StationToBuy();
    /// Stations bought since the last call (the first call counts from the runner's first frame).
    int StationsBoughtSinceLastReport();

    GameSession& session_;
    DirectHands direct_;
    std::vector<bh::Ref<Customer>> seen_;
    int arrived_ = 0;
    bool closed_ = false;  // the closing of the current day has been reported
    bool endTapped_ = false;
    bool serveCounter_ = false;
    PlayerHands* hands_;
    bool atCounter_ = false;  // the runner has taken its place behind the desk
    bool atDoor_ = false;     // the runner stands at the doors to open them
    bool stroll_ = false;
    bool strolling_ = false;  // away from the counter, looking over the hall
    long idleFrames_ = 0;     // frames the open counter has had nobody queueing
    int served_ = 0;          // the day's totals, as of the frame before
    float earned_ = 0.f;
    float spent_ = 0.f;
    // Shopping on the tablet.
    bool shopping_ = false;
    long shopFrames_ = 0;        // frames the trip has taken
    int shoppedOnDay_ = 0;       // a trip a day at most
    float reserve_ = -1.f;       // [cash] kept after a purchase; read on first use
    int storeScreen_ = -1;       // the tablet screen of the station store
    long stationsCounted_ = -1;  // bought stations as of the last report
};

}  // namespace brass::content
