// brasshall-save-seeds DIR: writes a few small saves through the store itself, as seeds for the save harness:
// an empty save, a save of a game under way, and one with every type and an odd key or two.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/storage/Store.h"

namespace fs = std::filesystem;

namespace {

template <class Fill>
bool Write(const fs::path& dir, const char* name, Fill fill) {
    const fs::path work = dir / (std::string(name) + ".work");
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    const fs::path file = work / "brasshall.db";
    {
        bh::StoreOptions options;
        options.backups = 0;
        auto store = bh::Store::OpenFile(file, options);
        if (!store->Persistent()) return false;
        fill(*store);
        store->Save();
    }
    // The store is closed: its journal has been folded into the file, which now stands alone.
    fs::copy_file(file, dir / name, fs::copy_options::overwrite_existing, ec);
    fs::remove_all(work);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brasshall-save-seeds DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code ec;
    fs::create_directories(dir, ec);
    bool ok = Write(dir, "empty.db", [](bh::Store&) {});
    ok &= Write(dir, "day3.db", [](bh::Store& s) {
        s.SetInt("level", 2);
        s.SetInt("xp", 35);
        s.SetInt("Day", 3);
        s.SetInt("MartTutorial", 1);
        s.SetFloat("GymCash", 1234.5f);
        s.SetFloat("SessionTime", 812.25f);
        s.SetFloat("Time", 8.5f);
    });
    ok &= Write(dir, "mixed.db", [](bh::Store& s) {
        s.SetInt("min", -2147483647 - 1);
        s.SetInt("max", 2147483647);
        s.SetFloat("tiny", 1e-40f);
        s.SetFloat("huge", 3.4e38f);
        s.SetString("name", "Brass Hall");
        s.SetString("", "an empty key");
        s.SetString("text with\nline break", std::string("nul\0inside", 10));
        s.SetInt("gone", 1);
        s.DeleteKey("gone");
    });
    if (!ok) std::fprintf(stderr, "brasshall-save-seeds: could not write every seed into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
