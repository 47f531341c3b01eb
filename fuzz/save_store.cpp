// The save loader: the input is a save file, opened as the game opens its save, in a fresh folder of its own.
// Whatever the file holds, the store opens, reads, takes writes and flushes them, and what it flushed is what
// the file then holds.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/FuzzSupport.h"
#include "platform/storage/Store.h"

namespace {
// The game's save file name inside its save folder.
constexpr const char* kSaveFileName = "brasshall.db";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (brass::fuzz::QuietLog(), true);
    (void)quiet;
    const std::filesystem::path dir = brass::fuzz::NewScratchDir();
    const std::filesystem::path file = dir / kSaveFileName;
    brass::fuzz::WriteFile(file, brass::fuzz::Text(data, size));
    {
        auto store = bh::Store::OpenFile(file);
        BH_FUZZ_CHECK(store != nullptr, "the store always opens");
        std::size_t live = 0;
        for (const std::string& key : store->Keys()) {
            BH_FUZZ_CHECK(store->HasKey(key), "a listed key is there");
            (void)store->GetInt(key);
            (void)store->GetFloat(key);
            (void)store->GetString(key);
            ++live;
        }
        BH_FUZZ_CHECK(live == store->Size(), "the key list and the size agree");
        (void)store->Checksum();

        // The writes a session makes: new values over old ones, of every type, and a delete.
        store->SetInt("level", store->GetInt("level") / 2 + 1);
        store->SetFloat("SessionTime", store->GetFloat("SessionTime") + 1.5f);
        store->SetString("fuzz", store->GetString("fuzz") + "x");
        if (!store->Keys().empty()) store->DeleteKey(store->Keys().front());
        store->Tick(0.0);
        store->Tick(1.0);
        store->Save();

        if (store->Persistent() && !store->HasPendingWrites()) {
            const auto reread = bh::Store::Snapshot(file);
            BH_FUZZ_CHECK(reread != nullptr, "a flushed save reads back");
            BH_FUZZ_CHECK(reread->Checksum() == store->Checksum(), "a flushed save holds what was flushed");
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    BH_FUZZ_CHECK(!ec, "the scratch folder goes away");
    return 0;
}
