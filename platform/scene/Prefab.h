#pragma once
// A template ("prefab"): a named builder that fills a new root object with components and children.
#include <functional>
#include <string>

namespace bh {

class GameObject;

struct Prefab {
    std::string name;
    /// Adds the components and children of one instance to `root`, which is already named and placed.
    std::function<void(GameObject& root)> build;
};

}  // namespace bh
