#pragma once
// Where the game keeps its files: the save folder is $XDG_DATA_HOME/brasshall (default
// ~/.local/share/brasshall), unless overridden (the runner's --save-dir, tests).
#include <filesystem>

namespace bh {

class Paths {
public:
    /// The save folder; created on first use. The override wins over the environment.
    static std::filesystem::path SaveDir();
    static void OverrideSaveDir(std::filesystem::path dir);
    static void ClearOverride();
    /// The folder the environment names, without creating it (empty when neither XDG_DATA_HOME nor HOME is
    /// set).
    static std::filesystem::path DefaultSaveDir();
};

}  // namespace bh
