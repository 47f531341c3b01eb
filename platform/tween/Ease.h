#pragma once
// Easing curves: how a tween's progress (0 to 1 over its duration) maps to how far the value has gone.
namespace bh {

enum class Ease {
    Linear,
    InQuad,     ///< starts slow, speeds up
    OutQuad,    ///< starts fast, slows down (the default of a property tween)
    InOutQuad,  ///< slow, fast, slow
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,     ///< pulls back before it speeds away (goes below 0 early)
    OutBack,    ///< overshoots and settles (goes above 1 late)
    InOutBack,  ///< pulls back at the start and overshoots at the end
};

/// The eased value of progress `t`, which is clamped to [0, 1]. Every ease gives exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

}  // namespace bh
