/*
 * Answers review requests without a store, calling back before RequestReview returns, and counts
 * requests and launches.
 */
#include "platform/services/Review.h"

namespace bh {
namespace {
ReviewService*& Slot() {
    static ReviewService* current = nullptr;
    return current;
}
}  // namespace

ReviewService::~ReviewService() {
    if (Slot() == this) Slot() = nullptr;
}

ReviewService* ReviewService::Current() { return Slot(); }
void ReviewService::SetCurrent(ReviewService* service) { Slot() = service; }

void LocalReview::RequestReview(RequestDone done) {
    // Counted even without a callback; the count doubles as the ticket, so the first is 1.
    ++requests_;
    if (!done) return;
    if (available)
        done({}, requests_);
    else
        done(kUnavailable, 0);
}

void LocalReview::LaunchReview(int /*ticket*/) { ++launches_; }

}  // namespace bh
