#pragma once
// What a player feels when money moves: the cash bar's figure runs to its new total instead of jumping, the
// signed change under it floats up and fades, and a gain sends a few coins flying from the middle of the
// view into the bar, where they sparkle. Interface motion, on real time, so it plays while the game stands
// still too; the bar's text holds the true total at every write (the game sets it), the ticker only shows
// the figures in between on the frames that follow.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace brass::content {

class CashTicker : public bh::Component {
public:
    bh::Text* figure = nullptr;        // the cash bar's total
    bh::Text* change = nullptr;        // the signed change under it
    std::vector<bh::Image*> coins;     // flown into the bar on a gain
    std::vector<bh::Image*> sparkles;  // round the bar as the coins land
    bh::Vec2 barCentre{220.f, -90.f};  // [reference px] from the canvas's top left corner
    float tickSeconds = 0.6f;          // [real seconds] the figure takes to reach a new total
    float riseSeconds = 1.4f;          // [real seconds] the change floats up and fades
    float rise = 50.f;                 // [reference px] how far it floats
    float coinSeconds = 0.7f;          // [real seconds] a coin's flight
    float coinStagger = 0.07f;         // [real seconds] between one coin and the next
    float sparkleSeconds = 0.45f;      // [real seconds]

    void Start() override;
    void LateUpdate() override;

private:
    void Gain();
    float from_ = 0.f, to_ = 0.f, shown_ = 0.f;
    float tickAge_ = 1e9f, changeAge_ = 1e9f, coinAge_ = 1e9f;
    bh::Vec2 changeHome_{0.f};
    float written_ = 0.f;            // the figure its text shows
    bh::Text* writtenOn_ = nullptr;  // the text it was written on (none yet)
};

}  // namespace brass::content
