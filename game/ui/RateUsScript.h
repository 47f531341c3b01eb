#pragma once
// The rate-us panel offered after the first level-up: tapping a star fills the stars up to it; four or five
// stars open the store's review, fewer close the panel a second later.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass {

class RateUsScript : public bh::Component {
public:
    static constexpr float kCloseDelay = 1.f;  // [game seconds] the panel stays after a rating
    static constexpr int kReviewFromStar = 3;  // 0-based: the fourth star and up open the store's review

    bh::GameObject* rateUs = nullptr;   // the panel
    std::vector<bh::GameObject*> star;  // the filled stars, in rating order

    /// The star `no` (0-based) was tapped; an index beyond the stars counts as the last one.
    void FillStar(int no);
    /// Shows the stars up to `stars` and closes at once.
    void CloseRateUs(int stars);
    void NoThanks();
    /// Asks the store for its review flow; the panel closes a second later whatever the answer.
    void RateUsNativePanel();

private:
    void ShowStars(int upTo);
};

}  // namespace brass
