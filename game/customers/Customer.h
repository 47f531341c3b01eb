#pragma once
// A customer: walks to the membership queue, is served there, claims a free working station, plays on it for
// half a minute, leaves mess behind and walks out; destroyed ten seconds after it starts to leave. When no
// station is free it waits once near one and tries again. At the end of the venue's day it drops everything
// and leaves.
#include <functional>
#include <memory>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass {

class GymMachine;

class Customer : public bh::Component {
public:
    static constexpr float kLeaveDestroySeconds =
        10.f;                                        // [game seconds] from starting to leave to being gone
    static constexpr float kPlayHalfSeconds = 15.f;  // [game seconds] each half of a play
    // [game seconds] a walk that has not ended by then is over: the longest walk across the hall takes
    // about half of it, and a customer held up for good (face to face with a worker in a one-wide passage
    // between two stations) is sent on within two in-game hours (30 game seconds).
    static constexpr float kWalkTimeoutSeconds = 25.f;

    bh::NavMeshAgent* agent = nullptr;
    bh::Animator* animator = nullptr;
    bh::Transform* cashCounterTransform = nullptr;  // head of the membership queue
    bh::Transform* moveOutTransform = nullptr;      // the exit
    std::function<void()> actionOnReached;          // what to do on arriving
    bool canDetectDistance = false;                 // arrival detection armed
    std::vector<GymMachine*> availablelist;         // candidates of the latest station search
    GymMachine* currentMach = nullptr;              // the station being played on
    bool waitingArea = false;                       // already sent to a waiting area once
    bool goingtoCounter = false;
    bool calledOnce = false;  // the day-end handling has run
    bh::GameObject* CasualOutfit = nullptr;
    bh::GameObject* GymOutfit = nullptr;
    bh::GameObject* SwimOutfit = nullptr;
    std::shared_ptr<bh::AudioClip> AngrySound;
    bh::GameObject* AngryEmote = nullptr;  // over the head; shown for a moment when the customer is angered
    float emoteSeconds = 1.5f;             // [game seconds] the emote stays up
    std::shared_ptr<bh::AudioClip> HappySound;
    float duration = 0.5f;  // [game seconds] of a blend change
    float walk = 0.5f;      // "Blend" while walking
    float idle = 0.f;       // "Blend" while standing
    float excersice = 1.f;  // "Blend" while playing

    void MovetoShopOrMachine();
    void MoveToMachine();
    void CustomerHappy();
    void CustomerAngry();
    /// Leaves the venue: forgotten by the venue manager at once, destroyed `wait` seconds later.
    void CustomerDone(float wait);

    bool leaving() const { return leaving_; }

    void Start() override;
    void Update() override;

private:
    /// One of the customer's reactions, heard from where they stand.
    void PlayVoice(const std::shared_ptr<bh::AudioClip>& clip);
    bh::Routine BlendTo(float target, float play);
    bh::Routine Play(GymMachine* m);
    void WalkTo(bh::Vec3 destination, std::function<void()> onArrival);
    void StandStill();
    void ArriveAtMembershipQueue();
    void ArriveAtStoreQueue();
    void GoToWaitingArea();
    void LeaveDisappointed();
    void Litter();
    void AttachSmell();
    void FinishPlay(GymMachine& m);
    /// Off the station's body it was carried on (a swimmer in the pool), back on the floor beside it.
    void OffTheStation(const GymMachine* m);
    void DayEndHandling();
    std::vector<GymMachine*> OpenStations() const;

    bool leaving_ = false;
    double walkStartedAt_ = 0.0;  // [game seconds]
};

}  // namespace brass
