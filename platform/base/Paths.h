#pragma once
// Where the game keeps its files: the save folder is $XDG_DATA_HOME/brasshall (default
// ~/.local/share/brasshall), unless overridden (the runner's --save-dir, tests); what can be made again is
// kept apart, in the cache folder.
#include <filesystem>
#include <string>

namespace bh {

class Paths {
public:
    /// The save folder; created on first use. The override wins over the environment.
    static std::filesystem::path SaveDir();
    static void OverrideSaveDir(std::filesystem::path dir);
    static void ClearOverride();
    /// Makes `dir` ready to hold the save: creates it when missing and checks that it is a folder the
    /// program can write into. False, with `error` saying why, for an empty name, a file, or a folder that
    /// cannot be created or written.
    static bool PrepareSaveDir(const std::filesystem::path& dir, std::string& error);
    /// The folder the environment names, without creating it (empty when neither XDG_DATA_HOME nor HOME is
    /// set).
    static std::filesystem::path DefaultSaveDir();
    /// The folder for what the game can make again (its painted textures), never the save folder:
    /// $BRASSHALL_CACHE, else $XDG_CACHE_HOME/brasshall, else ~/.cache/brasshall; empty when none of them
    /// is set. Not created here.
    static std::filesystem::path CacheDir();
};

}  // namespace bh
