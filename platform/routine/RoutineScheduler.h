#pragma once
// Runs every component's routines and delayed calls; the engine steps it once per frame after Update.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"

namespace bh {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` for `owner` and runs it at once up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    /// Stops every routine of `owner` (not its delayed calls). A routine that stops itself ends at its next
    /// wait.
    void StopAll(const Component& owner);

    void Invoke(Component& owner, std::string name, float delay, float repeat, std::function<void()> action);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    bool IsInvoking(const Component& owner) const;

    /// The owner is going away: its routines and delayed calls end now.
    void ForgetOwner(const Component& owner);

    /// Resumes every routine whose wait is over, then runs every delayed call that is due.
    void Step();

    std::size_t RoutineCount() const;
    std::size_t InvokeCount() const;

private:
    struct Invocation {
        const Component* owner = nullptr;
        std::string name;
        double due = 0.0;     ///< [game seconds]
        double repeat = 0.0;  ///< [game seconds]; 0 = once
        long frame = 0;       ///< frame it was scheduled in
        std::function<void()> action;
        bool cancelled = false;
    };
    static bool Due(const WaitSpec& w);
    void Resume(RoutineState& s);
    void Finish(RoutineState& s);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Invocation> invokes_;
    int stepping_ = 0;
};

}  // namespace bh
