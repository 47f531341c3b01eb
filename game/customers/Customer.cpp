/*
 * Takes one customer through a visit: the membership queue, perhaps the store counter, a free
 * station and the way out. Walks join the steps: WalkTo stores a single pending action, Update
 * fires it on arrival or timeout, and that action begins the next step. Routines run beside this
 * for the animation blend and the timed play. A station is claimed through isOccupied before the
 * walk to it and released in FinishPlay or DayEndHandling. Finished, disappointed and day-end
 * customers all leave through CustomerDone, which removes them from the GymManager and schedules
 * their destruction.
 */
#include "game/customers/Customer.h"

#include <algorithm>
#include <limits>

#include "game/business/LicenseManager.h"
#include "game/core/Show.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"
#include "game/customers/CustomerAnger.h"
#include "game/customers/GymMachine.h"
#include "game/customers/IKMovement.h"
#include "game/customers/machineIKHolder.h"
#include "game/ui/SfxManager.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/GarbageHandler.h"
#include "game/upkeep/WorkersManager.h"
#include "game/venue/GymManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Engine.h"

namespace brass {
namespace {
constexpr float kShooterSettleSeconds = 1.f;  // the shooter's extra second before its props go
constexpr int kSmellOdds = 4;                 // one play in four leaves a smell on the customer
constexpr int kStoreVisitOdds = 5;            // one customer in five visits the store counter
constexpr int kStoreQueueLimit = 3;           // nobody joins a store queue longer than this
constexpr float kWaitingScatter = 1.f;        // [m] spread of customers around a waiting area
constexpr float kArrivedTolerance = 0.05f;    // [m] beyond the stopping distance
constexpr float kSmellAbove = 1.5f;           // [m] a customer's smell hangs this far above them

bool Found(const bh::Animator* a) { return a != nullptr; }
}  // namespace

void Customer::Start() {
    agent = GetComponent<bh::NavMeshAgent>();
    animator = GetComponent<bh::Animator>();
    if (GymManager* gm = GymManager::instance) {
        cashCounterTransform = gm->CashCounterQueue;
        moveOutTransform = gm->moveOutTransform;
    }
    goingtoCounter = true;
    waitingArea = false;
    CashCounterManager* counter = CashCounterManager::Instance;
    if (!counter) {
        MoveToMachine();
        return;
    }
    // The queue may change during the walk, so this slot is only a heading;
    // ArriveAtMembershipQueue asks for the slot again.
    WalkTo(counter->SlotPosition(counter->QueueSize()), [this] { ArriveAtMembershipQueue(); });
}

void Customer::Update() {
    // Arrival detection.
    if (canDetectDistance) {
        // A pending path has no distance to judge yet, so it counts as not arrived. With a
        // stopping distance of 0.5 the walk ends at 0.55 or less. Without an agent WalkTo has
        // already moved the customer, so the next check succeeds.
        const bool arrived =
            !agent || (!agent->pathPending() &&
                       agent->remainingDistance() <= agent->stoppingDistance + kArrivedTolerance);
        const bool overdue = bh::Time::time() - walkStartedAt_ > static_cast<double>(kWalkTimeoutSeconds);
        if (arrived || overdue) {
            if (!arrived)
                bh::Log::Warning("{} did not arrive within {} s; sent on as if it had", gameObject().name,
                                 kWalkTimeoutSeconds);
            // Disarm before acting: the action may start the next walk.
            canDetectDistance = false;
            // Moved into a local first, because a WalkTo inside the action stores its own
            // follow-up in the member; clearing the member after the call would wipe that
            // follow-up and strand the customer.
            auto action = std::move(actionOnReached);
            actionOnReached = nullptr;
            if (action) action();
        }
    }
    GymManager* gm = GymManager::instance;
    // DayEndHandling uses the manager without a check of its own, so the null test here must stay
    // in front of it.
    if (gm && gm->GymTimeEnded && !calledOnce) DayEndHandling();
}

// Moves "Blend" in a straight line to the target over `duration` seconds: from 0 to 1 with a
// duration of 0.5, 0.2 s gives 0.4. "excersice" is written only once the blend is complete. A
// duration of zero ends in the first step, before the division is reached.
bh::Routine Customer::BlendTo(float target, float play) {
    if (!Found(animator)) co_return;
    const float start = animator->GetFloat("Blend");
    float elapsed = 0.f;
    for (;;) {
        elapsed += bh::Time::deltaTime();
        if (elapsed >= duration) {
            animator->SetFloat("Blend", target);
            animator->SetFloat("excersice", play);
            co_return;
        }
        animator->SetFloat("Blend", start + bh::Clamp01(elapsed / duration) * (target - start));
        co_await bh::NextFrame();
    }
}

// Begins a walk and replaces the one before it, pending action included, so a customer has one
// destination at a time. The agent is enabled first because StandStill leaves it disabled. A null
// onArrival means nothing follows the arrival. Without an agent the customer is put at the
// destination directly.
void Customer::WalkTo(bh::Vec3 destination, std::function<void()> onArrival) {
    if (agent) {
        agent->enabled(true);
        agent->isStopped(false);
    }
    StartRoutine(BlendTo(walk, 0.f));
    canDetectDistance = true;
    walkStartedAt_ = bh::Time::time();
    if (agent)
        agent->SetDestination(destination);
    else
        transform().position(destination);
    actionOnReached = std::move(onArrival);
}

// Switches the agent off so it does not steer a customer who is queueing, waiting or placed on a
// station. WalkTo undoes the two steps in the opposite order.
void Customer::StandStill() {
    if (!agent) return;
    agent->isStopped(true);
    agent->enabled(false);
}

void Customer::ArriveAtMembershipQueue() {
    CashCounterManager* counter = CashCounterManager::Instance;
    if (!counter) return;
    // The slot is read before joining; once in the queue, this customer would be counted too and
    // stand one place too far back.
    transform().position(counter->SlotPosition(counter->QueueSize()));
    if (cashCounterTransform) transform().rotation(cashCounterTransform->rotation());
    counter->CustomerQueue.emplace_back(this);
    StandStill();
    StartRoutine(BlendTo(idle, 0.f));
}

void Customer::MovetoShopOrMachine() {
    // The store counter needs its licence; only then is the one-in-five draw made.
    GymShopManager* store = GymShopManager::Instance;
    // Range excludes its upper end, so the draw is 0 to 4 and only 0 leads to the store. The queue
    // is checked after the draw: three waiting customers still admit another, four do not, and the
    // customer goes to a station instead.
    if (store && LicenseManager::IsLicensePurchased(LicensesPrefs::ShopLicense) &&
        bh::Random::Global().Range(0, kStoreVisitOdds) == 0 &&
        store->QueueSize() <= static_cast<std::size_t>(kStoreQueueLimit)) {
        WalkTo(store->SlotPosition(store->QueueSize()), [this] { ArriveAtStoreQueue(); });
        return;
    }
    MoveToMachine();
}

void Customer::ArriveAtStoreQueue() {
    GymShopManager* store = GymShopManager::Instance;
    if (!store) return;
    transform().position(store->SlotPosition(store->QueueSize()));
    if (store->CustomerQueuePos) transform().rotation(store->CustomerQueuePos->rotation());
    store->CustomerQueue.emplace_back(this);
    StandStill();
    StartRoutine(BlendTo(idle, 0.f));
}

// Lists the stations customers may use at all. Occupied and broken ones stay in, because a
// customer may wait beside them; MoveToMachine filters those out itself.
std::vector<GymMachine*> Customer::OpenStations() const {
    std::vector<GymMachine*> open;
    if (!GymManager::instance) return open;
    const bool pool = LicenseManager::IsLicensePurchased(LicensesPrefs::SwimingPoolLicense);
    for (GymMachine* m : GymManager::instance->Machines) {
        if (!m || m->type == MachineType::ChangeRoom || !m->isPurchased) continue;
        if (m->type == MachineType::SwimingPool && !pool) continue;
        open.push_back(m);
    }
    return open;
}

// Tries to claim a random free station. The first failure sends the customer to wait and sets
// waitingArea; as the flag stays set, a failure on the retry makes them leave, so each customer
// waits at most once.
void Customer::MoveToMachine() {
    availablelist.clear();
    for (GymMachine* m : OpenStations())
        if (!m->isOccupied && m->isRepaired) availablelist.push_back(m);
    if (!availablelist.empty()) {
        GymMachine* m = availablelist[static_cast<std::size_t>(
            bh::Random::Global().Range(0, static_cast<int>(availablelist.size())))];
        // Claimed before walking, so no two customers head for one station.
        m->isOccupied = true;
        // The station may be destroyed during the walk; the reference is then empty and no play
        // starts.
        bh::Ref<GymMachine> station(m);
        WalkTo(m->transform().position(), [this, station] {
            if (station) StartRoutine(Play(station.get()));
        });
        return;
    }
    if (waitingArea) {
        LeaveDisappointed();
        return;
    }
    waitingArea = true;
    GoToWaitingArea();
}

void Customer::GoToWaitingArea() {
    const std::vector<GymMachine*> open = OpenStations();
    if (open.empty()) {
        LeaveDisappointed();
        return;
    }
    GymMachine* m =
        open[static_cast<std::size_t>(bh::Random::Global().Range(0, static_cast<int>(open.size())))];
    // A station without a waiting area is waited for at its own position. The random offset keeps
    // customers sent to the same place from standing on one point.
    const bh::Vec3 spot = (m->waitingArea ? m->waitingArea->position() : m->transform().position()) +
                          bh::Random::Global().InsideUnitSphere() * kWaitingScatter;
    WalkTo(spot, [this] {
        StandStill();
        StartRoutine(BlendTo(idle, 0.f));
        const float wait =
            GymManager::instance ? static_cast<float>(GymManager::instance->waitingTimeOfCustomers) : 30.f;
        // The timer has a name so that DayEndHandling can cancel it; otherwise a customer already
        // walking out could turn back and claim a station.
        Invoke("RetryMachine", wait, [this] { MoveToMachine(); });
    });
}

void Customer::LeaveDisappointed() {
    CustomerDone(kLeaveDestroySeconds);
    if (UIManager* ui = UIManager::instance) {
        StartRoutine(ui->ShowError("No Machines Available!"));
        ui->CustomerUnSatisfied();
    }
}

// Runs one whole play: takes the place, starts the station's effects, waits two halves of
// kPlayHalfSeconds and hands over to FinishPlay. The station can vanish during a wait, so after
// each one `station` is tested before the machine is touched again.
bh::Routine Customer::Play(GymMachine* m) {
    bh::Ref<GymMachine> station(m);
    currentMach = m;
    StandStill();
    transform().rotation(m->transform().rotation());
    if (m->pos) transform().position(m->pos->position());

    bool screen = false;
    bool faceSeat = false;
    float target = excersice;
    float play = 0.f;
    // Each case picks up to four things: `screen` starts the station's animation and sound,
    // `faceSeat` takes the rotation of pos instead of the machine's, `target` is the blend to
    // reach and `play` the "excersice" value set at its end. MotoGp, for one, runs the screen,
    // blends to excersice and then gets 0.2.
    switch (m->type) {
        case MachineType::ArcadeMachine:
            screen = true, play = 0.1f;
            break;
        case MachineType::MotoGp:
            screen = true, play = 0.2f;
            break;
        case MachineType::WhatAMole:
            target = idle, play = 0.f;
            break;
        case MachineType::ArcadeShooter:
            screen = true, faceSeat = true, play = 0.3f;
            break;
        case MachineType::Pacman:
            faceSeat = true, play = 0.1f;
            break;
        case MachineType::PunchingMachine:
            faceSeat = true, target = idle, play = 0.f;
            break;
        case MachineType::ClawMachine:
        case MachineType::ArcadeDancing:
            screen = true;
            play = bh::Random::Global().Range(0, 2) == 0 ? 0.21f : 0.22f;
            break;
        case MachineType::SwimingPool:
            play = 0.4f;
            break;
        case MachineType::ChangeRoom:
            break;  // customers never use it
    }
    if (faceSeat && m->pos) transform().rotation(m->pos->rotation());
    // Hands and feet go where the station's content puts them (its handles, buttons, pedals).
    if (IKMovement* limbs = GetComponent<IKMovement>()) limbs->HoldOn(m->GetComponent<machineIKHolder>());
    if (screen) {
        if (m->_screenRenderer) m->StartAnimation();
        m->PlaySound(true);
    }
    // The swimmer becomes a child of the pool's model, at its origin, and so moves with its
    // animation. OffTheStation relies on this parent to recognise a swimmer.
    if (m->type == MachineType::SwimingPool && m->Model) {
        transform().SetParent(&m->Model->transform(), false);
        transform().localPosition(bh::Vec3(0.f));
        transform().localRotation(bh::QuatIdentity());
        m->ModelAnimation("Anim", true);
        Show(SwimOutfit, true);
        Show(GymOutfit, false);
        Show(CasualOutfit, false);
    }
    StartRoutine(BlendTo(target, play));

    // Only the shooter waits here, so its props stay visible for one more second and its play
    // lasts that much longer.
    if (m->type == MachineType::ArcadeShooter) co_await bh::WaitForSeconds(kShooterSettleSeconds);
    if (!station) co_return;
    for (bh::GameObject* o : m->thingToOff) Show(o, false);

    co_await bh::WaitForSeconds(kPlayHalfSeconds);
    // Drawn once per play, at the halfway point: 0 out of 0 to 3 attaches the smell.
    if (bh::Random::Global().Range(0, kSmellOdds) == 0) AttachSmell();
    co_await bh::WaitForSeconds(kPlayHalfSeconds);
    if (station) FinishPlay(*station);
}

// Acts only on a customer parented to this station's model, so callers can pass any station, or
// null when the customer is on none.
void Customer::OffTheStation(const GymMachine* m) {
    // A swimmer is carried by the pool's body, which the navmesh leaves out: out of it first, back at the
    // pool's edge where the swim began, or the walk out starts from nowhere anyone can walk.
    if (!m || !m->Model || transform().parent() != &m->Model->transform()) return;
    transform().SetParent(nullptr, true);
    if (m->pos) transform().position(m->pos->position());
}

// Ends a play that ran its full time. The customer leaves the pool before CustomerDone starts the
// walk out, and the station loses one health and is free again.
void Customer::FinishPlay(GymMachine& m) {
    OffTheStation(&m);
    for (bh::GameObject* o : m.thingToOff) Show(o, true);
    m.health(m.health() - 1);
    m.isOccupied = false;
    // The customer still exists while walking out, and the day can end in that time; with the
    // station still set, DayEndHandling would take a second health point for the same play.
    currentMach = nullptr;
    if (IKMovement* limbs = GetComponent<IKMovement>()) limbs->LetGo();
    Litter();
    CustomerDone(kLeaveDestroySeconds);
    if (UIManager* ui = UIManager::instance) {
        StartRoutine(ui->ShowError("exerciseDone!"));
        // A finished play pleases the customer.
        ui->CustomerSatisfied();
    }
    if (m._screenRenderer) m.StopAnimation();
    m.PlaySound(false);
}

void Customer::Litter() {
    if (GarbageHandler* g = GarbageHandler::Instance) g->LitterRoll();
}

void Customer::AttachSmell() {
    // The smell goes with the customer and is gone with them; until then it can be sprayed.
    if (GarbageHandler* g = GarbageHandler::Instance) g->AttachSmell(transform(), {0.f, kSmellAbove, 0.f});
}

void Customer::PlayVoice(const std::shared_ptr<bh::AudioClip>& clip) {
    if (!clip) return;
    // Heard from where the customer stands, at the effects' volume; through the sound desk without a voice.
    if (auto* voice = GetComponent<bh::AudioSource>())
        voice->PlayOneShot(clip, SfxManager::SoundVolume());
    else if (SfxManager::instance)
        SfxManager::instance->Play(clip);
}

void Customer::CustomerHappy() {
    if (animator) animator->SetTrigger("Happy");
    PlayVoice(HappySound);
}

namespace {
// One tally for all customers, which only grows. The anger of a period is the difference of two
// readings: 12 before and 15 after make 3.
long angeredSoFar = 0;
}  // namespace

long CustomersAngeredSoFar() { return angeredSoFar; }

void Customer::CustomerAngry() {
    ++angeredSoFar;
    if (animator) animator->SetTrigger("Angry");
    PlayVoice(AngrySound);
    // The anger shows over the head for a moment; another one starts the moment again.
    if (!AngryEmote) return;
    Show(AngryEmote, true);
    // Without the cancel the first timer would hide the emote early: with emoteSeconds at 2 and
    // anger at 0 s and 1.5 s, it would go at 2 s instead of 3.5 s.
    CancelInvoke("HideAngryEmote");
    Invoke("HideAngryEmote", emoteSeconds, [this] { Show(AngryEmote, false); });
}

// Sends the customer towards the exit and destroys them after `wait` seconds, whether or not they
// got there. It can run twice, since the day may end while a customer is already leaving.
void Customer::CustomerDone(float wait) {
    leaving_ = true;
    if (agent) agent->enabled(true);
    // Drops what the interrupted walk was for, so a departing customer does not join a queue or
    // start a play.
    actionOnReached = nullptr;
    if (moveOutTransform)
        WalkTo(moveOutTransform->position(), nullptr);
    else
        canDetectDistance = false;
    if (agent) agent->isStopped(false);
    if (GymManager::instance) GymManager::instance->RemoveCustomer(*this);
    bh::Destroy(gameObject(), wait);
}

// Runs once for each customer when the gym's time ends. It closes this customer's own visit and
// also resets the shared state: workers, stations and both queues. Each further customer repeats
// that shared part, which only sets the same end state again.
void Customer::DayEndHandling() {
    // Comes before CustomerDone for two reasons: a running Play must not reach FinishPlay later,
    // and the blend that the walk out starts must not be stopped.
    StopAllRoutines();
    CancelInvoke("RetryMachine");
    // Out of the pool first, so the walk out starts from the floor.
    OffTheStation(currentMach);
    transform().SetParent(nullptr, true);
    CustomerDone(kLeaveDestroySeconds);
    if (WorkersManager::instance) WorkersManager::instance->StopWorkers();
    GymManager* gm = GymManager::instance;
    gm->isGymReallyOpen = false;
    // Same settlement as in FinishPlay: a play cut short still costs the station one health.
    // Customers not on a station skip it.
    if (GymMachine* m = currentMach) {
        for (bh::GameObject* o : m->thingToOff) Show(o, true);
        m->health(m->health() - 1);
        m->isOccupied = false;
        if (m->_screenRenderer) m->StopAnimation();
        m->PlaySound(false);
        currentMach = nullptr;
    }
    // Frees every station, since one claimed by a customer still walking to it is in nobody's
    // currentMach and would otherwise stay occupied.
    for (GymMachine* m : gm->Machines) {
        if (!m) continue;
        m->isOccupied = false;
        m->ModelAnimation("Anim", false);
    }
    if (CashCounterManager::Instance) CashCounterManager::Instance->ClearQueue();
    if (GymShopManager::Instance) GymShopManager::Instance->ClearQueue();
    // GymTimeEnded may stay true for many frames while the customer walks out; this keeps Update
    // from ending the day again in each of them.
    calledOnce = true;
    gm->StartedcalledOnce = false;
    // The day is over: nothing is held any more.
    if (IKMovement* limbs = GetComponent<IKMovement>()) limbs->ikActive = false;
}

}  // namespace brass
