/*
 * Each late frame compares the venue's cash with the last target and, on a difference, restarts
 * the figure's run and the change's rise; a gain also launches the coins. Separate ages drive
 * these motions, and an age of 1e9 means idle. The sparkles share the coins' age, so one gain
 * times both.
 */
#include "content/hud/CashTicker.h"

#include <algorithm>
#include <cmath>

#include "game/core/Formats.h"
#include "game/venue/GymManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace brass::content {

namespace {
float EaseOut(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return 1.f - (1.f - t) * (1.f - t) * (1.f - t);
}
bh::RectTransform* Rect(bh::Image* i) { return i ? i->GetComponent<bh::RectTransform>() : nullptr; }
}  // namespace

void CashTicker::Start() {
    // Starting all three at the current balance keeps the first frame from treating it as a gain.
    if (GymManager::instance) from_ = to_ = shown_ = GymManager::instance->Cash();
    if (change)
        if (auto* r = change->GetComponent<bh::RectTransform>()) changeHome_ = r->anchoredPosition;
    for (bh::Image* i : coins)
        if (i) i->gameObject().SetActive(false);
    for (bh::Image* i : sparkles)
        if (i) i->gameObject().SetActive(false);
}

void CashTicker::Gain() {
    coinAge_ = 0.f;
    for (bh::Image* i : coins)
        if (i) i->gameObject().SetActive(true);
}

void CashTicker::LateUpdate() {
    if (!GymManager::instance) return;
    const float dt = bh::Time::unscaledDeltaTime();
    const float cash = GymManager::instance->Cash();
    if (cash != to_) {
        // A new total: run on from the figure shown now.
        if (cash > to_) Gain();
        from_ = shown_;
        to_ = cash;
        tickAge_ = 0.f;
        changeAge_ = 0.f;
    }
    tickAge_ += dt;
    // Eased, so most of the way is covered early: from 100 to 200 over 0.6 s, the figure at 0.3 s
    // is 187.5. Past the end it takes the exact target, which also stops the rewriting below.
    shown_ = tickAge_ >= tickSeconds ? to_ : from_ + (to_ - from_) * EaseOut(tickAge_ / tickSeconds);
    // The figure's text is written again only when the figure moved.
    if (figure && (shown_ != written_ || figure != writtenOn_)) {
        figure->text = FormatMoney(shown_);
        written_ = shown_;
        writtenOn_ = figure;
    }

    changeAge_ += dt;
    if (change && changeAge_ <= riseSeconds) {
        const float t = changeAge_ / riseSeconds;
        if (auto* r = change->GetComponent<bh::RectTransform>())
            r->anchoredPosition = changeHome_ + bh::Vec2(0.f, rise * EaseOut(t));
        change->color.a = 1.f - t * t;
    }

    // Idle, so the coin and sparkle loops are skipped until Gain() resets the age.
    if (coinAge_ > 1e8f) return;
    coinAge_ += dt;
    bool flying = false;
    for (std::size_t k = 0; k < coins.size(); ++k) {
        bh::RectTransform* r = Rect(coins[k]);
        if (!r) continue;
        // Each coin starts one stagger later: with 0.07 s and 0.7 s, coin 2 leaves at 0.14 s and
        // lands at 0.84 s. Before its start t is negative, and the coin waits transparent at the
        // starting point.
        const float t = (coinAge_ - coinStagger * static_cast<float>(k)) / coinSeconds;
        if (t >= 1.f) {
            coins[k]->gameObject().SetActive(false);
            continue;
        }
        flying = true;
        const float e = EaseOut(std::max(t, 0.f));
        // From the middle of the view (a little apart from each other) to the bar, by the anchors, so the
        // path fits any window; a bow upwards on the way.
        const float spread = (static_cast<float>(k) - 0.5f * static_cast<float>(coins.size() - 1)) * 40.f;
        const bh::Vec2 anchor = glm::mix(bh::Vec2(0.5f, 0.45f), bh::Vec2(0.f, 1.f), e);
        r->anchorMin = r->anchorMax = anchor;
        // The sine is zero at both ends, so the bow lifts the path by up to 120 without moving its
        // start or landing point.
        r->anchoredPosition =
            glm::mix(bh::Vec2(spread, 0.f), barCentre, e) + bh::Vec2(0.f, 120.f * std::sin(3.14159f * e));
        coins[k]->color.a = t < 0.f ? 0.f : 1.f;
    }
    // The sparkles as the first coins land, spreading and fading.
    const float landed = coinAge_ - coinSeconds;
    for (std::size_t k = 0; k < sparkles.size(); ++k) {
        bh::Image* s = sparkles[k];
        bh::RectTransform* r = Rect(s);
        if (!r) continue;
        const float t = landed / sparkleSeconds;
        const bool on = t >= 0.f && t < 1.f;
        s->gameObject().SetActive(on);
        if (!on) continue;
        flying = true;
        // Even angles round a full turn, shifted by 0.4 radians; six sparkles sit 60 degrees
        // apart.
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(sparkles.size()) + 0.4f;
        r->anchoredPosition =
            barCentre + bh::Vec2(std::cos(a) * 200.f, std::sin(a) * 60.f) * (0.6f + 0.5f * t);
        s->color.a = 1.f - t;
    }
    // Goes idle only once the last coin has landed and the sparkles' time is over, since a long
    // stagger can outlast them.
    if (!flying && landed > sparkleSeconds) coinAge_ = 1e9f;
}

}  // namespace brass::content
