#pragma once
// A colour ramp over [0, 1]: up to eight colour keys (rgb) and up to eight alpha keys, each with a time,
// blended linearly or held in steps. Used for the day's lighting and for UI and effect colours.
#include <utility>
#include <vector>

#include "platform/render/Color.h"

namespace bh {

class Gradient {
public:
    static constexpr std::size_t kMaxKeys = 8;

    struct ColorKey {
        Color color;       ///< its alpha is ignored; alpha comes from the alpha keys
        float time = 0.f;  ///< [0, 1]
    };
    struct AlphaKey {
        float alpha = 1.f;
        float time = 0.f;  ///< [0, 1]
    };
    enum class Mode {
        Blend,  ///< linear between neighbouring keys
        Fixed,  ///< each key's value holds over the stretch that ends at it (the first key at or after t)
    };

    Mode mode = Mode::Blend;

    /// Replaces the keys. Times are clamped to [0, 1] (NaN reads as 0) and the keys sorted by time (equal times keep their
    /// order); past eight of a kind the rest are dropped with a warning.
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

    /// The colour at t (clamped to [0, 1]; NaN reads as 0). Before the first key it is the first key's value, after the last
    /// key the last's. No colour keys read as white rgb; no alpha keys as alpha 1.
    Color Evaluate(float t) const;

    /// Colour keys from the colours' rgb and alpha keys from their alpha, at the same times.
    static Gradient FromKeys(std::vector<std::pair<float, Color>> keys);

private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

using GradientMode = Gradient::Mode;

}  // namespace bh
