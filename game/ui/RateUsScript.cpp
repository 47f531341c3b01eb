/*
 * Turns a tapped star into filled stars and then one of two endings: a high rating requests a
 * store review, a low one does not. Both hide the panel through a delayed NoThanks.
 */
#include "game/ui/RateUsScript.h"

#include <algorithm>

#include "game/core/Show.h"
#include "platform/base/Log.h"
#include "platform/services/Review.h"

namespace brass {

void RateUsScript::ShowStars(int upTo) {
    // An empty list gives -1, so the loop does not run.
    const int last = std::min(upTo, static_cast<int>(star.size()) - 1);
    for (int i = 0; i <= last; ++i) Show(star[static_cast<std::size_t>(i)], true);
}

void RateUsScript::FillStar(int no) {
    // With only three stars, a tap of 4 becomes 2 and requests no review.
    no = std::min(no, static_cast<int>(star.size()) - 1);
    if (no >= 0) ShowStars(no);
    if (no >= kReviewFromStar) {
        RateUsNativePanel();
        return;
    }
    Invoke("NoThanks", kCloseDelay, [this] { NoThanks(); });
}

void RateUsScript::RateUsNativePanel() {
    if (bh::ReviewService* review = bh::ReviewService::Current())
        review->RequestReview([](const std::string& error, int ticket) {
            if (!error.empty()) {
                bh::Log::Warning("review request failed: {}", error);
                return;
            }
            // The service is looked up again, as the answer may arrive later.
            if (bh::ReviewService* r = bh::ReviewService::Current()) r->LaunchReview(ticket);
        });
    Invoke("NoThanks", kCloseDelay, [this] { NoThanks(); });
}

void RateUsScript::CloseRateUs(int stars) {
    ShowStars(stars);
    NoThanks();
}

void RateUsScript::NoThanks() { Show(rateUs, false); }

}  // namespace brass
