// The scripted player's upkeep: between counter customers it walks to a broken station, a smell or a stain,
// lets the view ray put the tool in hand and holds the tool's button until the work is done, as a person
// would. The rest of the runner is in DayRunner.cpp.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "autopilot/DayRunner.h"
#include "game/counters/CashCounterManager.h"
#include "game/customers/Customer.h"
#include "game/player/PlayerManager.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/venue/GymManager.h"
#include "platform/input/FirstPersonController.h"
#include "platform/navigation/Navigation.h"
#include "platform/render/MeshRenderer.h"

namespace brass::content {
namespace {

using bh::Vec2;
using bh::Vec3;

// [game seconds] the longest each step of a chore may take before the player gives the target up.
constexpr float kWalkSeconds = 25.f;
constexpr float kSettleSeconds = 1.5f;  // for the view to take the tool; a person's reaction included
constexpr float kWorkSeconds = 10.f;
constexpr float kPutAwaySeconds = 1.5f;
// [m] how far beyond the target's edge the player stands: a stain must lie inside the broom's reach and
// within the view ray's down the floor; a station's model inside the wrench's reach.
constexpr float kSweepGap = 0.9f;
constexpr float kStationGap = 0.7f;
constexpr float kStandTolerance = 0.05f;  // [m] a stand the floor moves further is not a place to stand
// Sixteen ways round a target (x, z), clockwise from +z; written out so no build's trigonometry differs.
constexpr std::array<Vec2, 16> kAround{{{0.f, 1.f},
                                        {0.38268343f, 0.92387953f},
                                        {0.70710678f, 0.70710678f},
                                        {0.92387953f, 0.38268343f},
                                        {1.f, 0.f},
                                        {0.92387953f, -0.38268343f},
                                        {0.70710678f, -0.70710678f},
                                        {0.38268343f, -0.92387953f},
                                        {0.f, -1.f},
                                        {-0.38268343f, -0.92387953f},
                                        {-0.70710678f, -0.70710678f},
                                        {-0.92387953f, -0.38268343f},
                                        {-1.f, 0.f},
                                        {-0.92387953f, 0.38268343f},
                                        {-0.70710678f, 0.70710678f},
                                        {-0.38268343f, 0.92387953f}}};

long FramesOf(float seconds) { return static_cast<long>(seconds / bh::Engine::kFixedDt); }
float Flat(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }
Vec3 PlayerAt() { return GymManager::instance->PlayerObject->transform().position(); }
bool Gone(const bh::Ref<bh::GameObject>& o) { return !o || o->destroying(); }
/// A smell that goes with a customer, not one that hangs in the hall.
bool CarriedByCustomer(const bh::GameObject& smell) {
    for (const bh::Transform* t = smell.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Customer>()) return true;
    return false;
}

/// The world box of a station's model (its centre and half size on the floor).
bool ModelBox(const GymMachine& m, Vec3& centre, Vec2& half) {
    const auto* r = m.Model ? m.Model->GetComponent<bh::MeshRenderer>() : nullptr;
    if (!r) return false;
    const bh::Bounds b = r->bounds();
    centre = b.center();
    half = {b.size().x * 0.5f, b.size().z * 0.5f};
    return true;
}

}  // namespace

bool DayRunner::StandBy(Vec3 centre, Vec2 half, float gap, Vec3& stand) const {
    // Round the target from the side the player comes from, alternating left and right.
    const Vec3 at = PlayerAt();
    const Vec2 toPlayer{at.x - centre.x, at.z - centre.z};
    std::size_t first = 0;
    for (std::size_t k = 1; k < kAround.size(); ++k)
        if (glm::dot(kAround[k], toPlayer) > glm::dot(kAround[first], toPlayer)) first = k;
    for (std::size_t i = 0; i < kAround.size(); ++i) {
        const int turn = static_cast<int>((i + 1) / 2) * (i % 2 == 1 ? 1 : -1);
        const Vec2 d =
            kAround[(first + kAround.size() + static_cast<std::size_t>(turn + 16)) % kAround.size()];
        // From the centre to the edge of the target's box along d, then the gap.
        const float inf = std::numeric_limits<float>::infinity();
        const float edge =
            std::min(d.x != 0.f ? half.x / std::abs(d.x) : inf, d.y != 0.f ? half.y / std::abs(d.y) : inf);
        const Vec3 want{centre.x + d.x * (edge + gap), 0.f, centre.z + d.y * (edge + gap)};
        Vec3 floor;
        if (bh::Navigation::SamplePosition(want, 0.5f, floor) && Flat(floor, want) < kStandTolerance) {
            stand = {want.x, floor.y, want.z};
            return true;
        }
    }
    return false;
}

bool DayRunner::KeepTheHallUp() {
    GymManager* gm = GymManager::instance;
    UIManager* ui = UIManager::instance;
    if (!upkeep_ || !GarbageHandler::Instance || !PlayerManager::instance || !gm->PlayerObject) return false;
    // Chores belong to opening hours, once the doors are open (the tutorial's doors open for its steps).
    if (gm->GymTimeEnded || (!gm->isShopOpen && !TutorialManager::Running())) {
        if (chore_ != Chore::None) EndChore(false);
        return false;
    }
    if (chore_ == Chore::None) {
        // Nothing is swept or sprayed with a package in the hands.
        if (PlayerManager::instance->Carrying()) return false;
        CashCounterManager* counter = CashCounterManager::Instance;
        // The counter comes first: a chore waits for a moment with nobody queueing.
        if ((counter && (counter->QueueSize() > 0 || counter->WishShown())) || StoreWaiting()) return false;
        if (!PickChore()) return false;
    }
    // The counter view holds the player in place: leave it first.
    if (ui->LeaveCounter && ui->LeaveCounter->activeSelf()) {
        hands_->Tap(ui->LeaveCounter);
        return true;
    }
    if (ui->LeaveShopCounter && ui->LeaveShopCounter->activeSelf()) {
        hands_->Tap(ui->LeaveShopCounter);
        return true;
    }
    atCounter_ = strolling_ = atStore_ = false;
    DoChore();
    return true;
}

bool DayRunner::PickChore() {
    GymManager* gm = GymManager::instance;
    GarbageHandler& mess = *GarbageHandler::Instance;
    const Vec3 at = PlayerAt();
    const auto skipped = [&](const bh::GameObject* o) {
        return std::find(skipped_.begin(), skipped_.end(), o) != skipped_.end();
    };
    const auto begin = [&](Chore chore, bh::GameObject& target, GymMachine* station, Vec3 aim, Vec2 half,
                           float gap) {
        if (!StandBy(aim, half, gap, choreStand_)) {
            skipped_.emplace_back(target);
            return false;
        }
        chore_ = chore;
        step_ = Step::Walk;
        choreTarget_ = target;
        choreStation_ = station;
        choreAim_ = aim;
        choreFrames_ = 0;
        return true;
    };
    // A broken station first: it loses the venue its plays.
    GymMachine* broken = nullptr;
    for (GymMachine* m : LeftToStaff(Chore::Repair) ? std::vector<GymMachine*>{} : gm->PurchasedMachines)
        if (m && !m->isRepaired && m->Model && m->Model->activeInHierarchy() && !skipped(m->Model) &&
            (!broken || Flat(at, m->transform().position()) < Flat(at, broken->transform().position())))
            broken = m;
    Vec3 centre;
    Vec2 half;
    if (broken && ModelBox(*broken, centre, half))
        return begin(Chore::Repair, *broken->Model, broken, centre, half, kStationGap);
    if (LeftToStaff(Chore::Sweep)) return false;
    // Then the nearest smell hanging over a station (a customer's own goes with them), then the nearest
    // stain.
    const auto nearest = [&](const std::vector<bh::Ref<bh::GameObject>>& list, bool loose) {
        bh::GameObject* best = nullptr;
        for (const auto& r : list)
            if (!Gone(r) && !skipped(r.get()) && (!loose || !CarriedByCustomer(*r)) &&
                (!best || Flat(at, r->transform().position()) < Flat(at, best->transform().position())))
                best = r.get();
        return best;
    };
    if (bh::GameObject* cloud = nearest(mess.smells, true)) {
        const Vec3 p = cloud->transform().position();
        Vec2 under{0.f};
        for (GymMachine* m : gm->PurchasedMachines)
            if (m && Flat(m->transform().position(), p) < kStandTolerance && ModelBox(*m, centre, half))
                under = half;
        return begin(Chore::Spray, *cloud, nullptr, p, under, kStationGap);
    }
    if (bh::GameObject* stain = nearest(mess.dirts, false))
        return begin(Chore::Sweep, *stain, nullptr, stain->transform().position(), Vec2(0.f), kSweepGap);
    return false;
}

void DayRunner::DoChore() {
    UIManager* ui = UIManager::instance;
    ++choreFrames_;
    bh::GameObject* button = chore_ == Chore::Sweep   ? ui->BroomButton
                             : chore_ == Chore::Spray ? ui->SprayButton
                                                      : ui->RepairButton;
    const bool done =
        chore_ == Chore::Repair ? !choreStation_ || choreStation_->isRepaired : Gone(choreTarget_);
    // Done by someone else (the cleaner, the customer gone with their smell): a tool the view has put in
    // hand meanwhile is put away before anything else, or the counter offers nothing to a busy hand.
    const bool toolInHand = PlayerManager::instance->EquipedTool != ToolsType::Hands;
    if (done && step_ != Step::Work && step_ != Step::PutAway) {
        if (!toolInHand) return EndChore(false);
        step_ = Step::PutAway;
        choreFrames_ = 0;
    }
    switch (step_) {
        case Step::Walk:
            if (hands_->GoTo(choreStand_, choreAim_)) {
                step_ = Step::Settle;
                choreFrames_ = 0;
            } else if (choreFrames_ > FramesOf(kWalkSeconds)) {
                EndChore(true);
            }
            return;
        case Step::Settle:
            // The view ray resting on the target puts the tool in hand and offers its button.
            if (Looking() == choreTarget_.get() && button && button->activeInHierarchy() &&
                hands_->Hold(button, true)) {
                holding_ = true;
                step_ = Step::Work;
                choreFrames_ = 0;
            } else if (choreFrames_ > FramesOf(kSettleSeconds)) {
                // The view may have come to rest on other mess, its tool in hand: put it away all the same.
                GiveUp();
            }
            return;
        case Step::Work:
            if (done) {
                if (chore_ == Chore::Repair) ++repairs_;
                hands_->Hold(button, false);
                holding_ = false;
                step_ = Step::PutAway;
                choreFrames_ = 0;
            } else if (!button->activeInHierarchy() || choreFrames_ > FramesOf(kWorkSeconds)) {
                GiveUp();
            }
            return;
        case Step::PutAway: {
            // A glance up at nothing puts the tool away, so the counter answers again.
            if (PlayerManager::instance->EquipedTool == ToolsType::Hands ||
                choreFrames_ > FramesOf(kPutAwaySeconds))
                return EndChore(false);
            const Vec3 at = PlayerAt();
            const Vec3 ahead = GymManager::instance->PlayerObject->transform().forward();
            hands_->GoTo(at, at + Vec3(ahead.x * 3.f, 8.f, ahead.z * 3.f));
            return;
        }
    }
}

void DayRunner::GiveUp() {
    UIManager* ui = UIManager::instance;
    if (holding_) {
        hands_->Hold(chore_ == Chore::Sweep   ? ui->BroomButton
                     : chore_ == Chore::Spray ? ui->SprayButton
                                              : ui->RepairButton,
                     false);
        holding_ = false;
    }
    if (choreTarget_) skipped_.push_back(choreTarget_);
    step_ = Step::PutAway;
    choreFrames_ = 0;
}

void DayRunner::EndChore(bool giveUp) {
    UIManager* ui = UIManager::instance;
    if (holding_) {
        bh::GameObject* button = chore_ == Chore::Sweep   ? ui->BroomButton
                                 : chore_ == Chore::Spray ? ui->SprayButton
                                                          : ui->RepairButton;
        hands_->Hold(button, false);
        holding_ = false;
    }
    if (giveUp && choreTarget_) skipped_.push_back(choreTarget_);
    chore_ = Chore::None;
    step_ = Step::Walk;
    choreFrames_ = 0;
    choreTarget_.reset();
    choreStation_.reset();
}

void DayRunner::ReportUpkeep(DayReport& report) {
    GarbageHandler* mess = GarbageHandler::Instance;
    report.mess = mess ? mess->MessCount() : 0;
    report.hygiene = mess ? mess->Meter() : 0.f;
    report.repairs = repairs_;
    // A new day: the count starts again, and what could not be reached is tried again.
    repairs_ = 0;
    skipped_.clear();
}

}  // namespace brass::content
