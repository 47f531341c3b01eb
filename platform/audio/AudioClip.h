#pragma once
// A sound by name, with its length. The desktop app maps names to sound files; headless runs only need the
// length.
#include <memory>
#include <string>

namespace bh {

struct AudioClip {
    std::string name;
    float duration = 0.f;  ///< seconds

    static std::shared_ptr<AudioClip> Make(std::string name, float duration) {
        return std::make_shared<AudioClip>(AudioClip{std::move(name), duration});
    }
};

}  // namespace bh
