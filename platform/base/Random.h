#pragma once
// Seeded random source. Whole-number ranges exclude the upper end; float ranges include both ends.
#include <glm/vec3.hpp>

#include <cstdint>

namespace bh {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    /// A whole number in [min, max); returns min when max <= min.
    int Range(int min, int max);
    /// A float in [min, max], both ends included.
    float Range(float min, float max);
    /// A float in [0, 1], both ends included.
    float Value();
    /// A point inside the unit sphere (length <= 1).
    glm::vec3 InsideUnitSphere();
    std::uint64_t NextU64();

    /// The process-wide source the game draws from; reseeded by the runner and by tests.
    static Random& Global();

private:
    std::uint64_t s_[4]{};
};

}  // namespace bh
