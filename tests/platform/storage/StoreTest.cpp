#include "platform/storage/Store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cfloat>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/base/Log.h"

namespace bh {
namespace {

std::uint32_t Bits(float f) {
    std::uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}
float FromBits(std::uint32_t b) {
    float f = 0.f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

// The same reads must hold in memory and after the values went through the file.
TEST(Store, TypesAndDefaultsInMemoryAndAfterReopen) {
    test::TempDir dir;
    const auto file = dir / "save.db";
    auto fill = [](Store& s) {
        s.SetInt("coins", 42);
        s.SetFloat("volume", 0.75f);
        s.SetString("name", "Brass Hall");
        s.SetInt("score ", 7);  // the trailing blank belongs to the key
        s.SetString("empty", "");
        s.SetInt("retyped", 1);
        s.SetString("retyped", "now text");  // the last write decides the type
    };
    auto memory = Store::InMemory();
    fill(*memory);
    {
        auto writer = Store::OpenFile(file);
        fill(*writer);
    }
    auto reopened = Store::OpenFile(file);

    struct Case {
        const char* key;
        bool has;
        int i;
        float f;
        const char* s;
    };
    const Case cases[] = {
        {"coins", true, 42, -1.f, "def"},       {"volume", true, -1, 0.75f, "def"},
        {"name", true, -1, -1.f, "Brass Hall"}, {"score ", true, 7, -1.f, "def"},
        {"score", false, -1, -1.f, "def"},      {"Coins", false, -1, -1.f, "def"},  // keys are case-sensitive
        {"empty", true, -1, -1.f, ""},          {"retyped", true, -1, -1.f, "now text"},
        {"absent", false, -1, -1.f, "def"},
    };
    for (Store* s : {memory.get(), reopened.get()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s == memory.get() ? "memory: " : "file: ") + "'" + c.key + "'");
            EXPECT_EQ(s->HasKey(c.key), c.has);
            EXPECT_EQ(s->GetInt(c.key, -1), c.i);
            EXPECT_EQ(s->GetFloat(c.key, -1.f), c.f);
            EXPECT_EQ(s->GetString(c.key, "def"), c.s);
        }
        EXPECT_EQ(s->Size(), 6u);
        EXPECT_EQ(s->Keys(),
                  (std::vector<std::string>{"coins", "empty", "name", "retyped", "score ", "volume"}));
    }
    EXPECT_FALSE(reopened->Recovered());
    EXPECT_EQ(memory->Checksum(), reopened->Checksum());
}

TEST(Store, FloatsComeBackBitForBit) {
    const std::uint32_t patterns[] = {
        0x00000000u,  // +0
        0x80000000u,  // -0
        Bits(0.1f),  Bits(-1.f / 3.f), Bits(FLT_MAX), Bits(-FLT_MAX), Bits(FLT_MIN),
        0x00000001u,  // the smallest denormal
        0x807FFFFFu,  // the largest negative denormal
        0x7F800000u,  // +inf
        0xFF800000u,  // -inf
        0x7FC00000u,  // quiet NaN
        0x7FC12345u,  // NaN with a payload
        0xFFC00001u,  // negative NaN with a payload
    };
    test::TempDir dir;
    const auto file = dir / "floats.db";
    {
        auto s = Store::OpenFile(file);
        for (std::uint32_t p : patterns) s->SetFloat("f" + std::to_string(p), FromBits(p));
    }
    auto s = Store::OpenFile(file);
    for (std::uint32_t p : patterns) {
        SCOPED_TRACE(p);
        EXPECT_EQ(Bits(s->GetFloat("f" + std::to_string(p), 12345.f)), p);
    }
}

TEST(Store, ReopenKeepsWritesAndDeletes) {
    test::TempDir dir;
    const auto file = dir / "save.db";
    {
        auto s = Store::OpenFile(file);
        s->SetInt("a", 1);
        s->SetInt("b", 2);
        s->SetInt("c", 3);
        s->SetInt("revived", 4);
        s->Save();
        s->DeleteKey("b");     // deleted after it reached the file
        s->SetInt("c", 30);    // overwritten
        s->SetInt("gone", 5);  // written and deleted within one batch
        s->DeleteKey("gone");
        s->DeleteKey("revived");  // deleted, then written again before the flush
        s->SetString("revived", "back");
        s->DeleteKey("never-set");  // deleting an absent key does nothing
    }                               // the destructor flushes
    {
        auto s = Store::OpenFile(file);
        EXPECT_EQ(s->Keys(), (std::vector<std::string>{"a", "c", "revived"}));
        EXPECT_EQ(s->GetInt("a"), 1);
        EXPECT_FALSE(s->HasKey("b"));
        EXPECT_EQ(s->GetInt("c"), 30);
        EXPECT_EQ(s->GetString("revived"), "back");
        s->DeleteAll();
        s->SetInt("after-clear", 9);
        EXPECT_EQ(s->Size(), 1u);
    }
    auto s = Store::OpenFile(file);
    EXPECT_EQ(s->Keys(), std::vector<std::string>{"after-clear"});
    EXPECT_EQ(s->GetInt("after-clear"), 9);
}

TEST(Store, TickFlushesOnceTheBatchWindowHasPassedSinceTheFirstWrite) {
    test::TempDir dir;
    const auto file = dir / "save.db";
    auto s = Store::OpenFile(file, StoreOptions{.batchSeconds = 0.25});
    auto committed = [&](std::string_view key) {
        auto snap = Store::Snapshot(file);
        return snap && snap->HasKey(key);
    };

    s->SetInt("early", 1);  // before any Tick: the window starts at the first one
    s->Tick(100.0);
    EXPECT_FALSE(committed("early"));
    s->Tick(100.25);
    EXPECT_TRUE(committed("early"));

    s->Tick(110.0);  // idle time does not count toward the next batch
    s->SetInt("a", 1);
    EXPECT_TRUE(s->HasPendingWrites());
    s->Tick(110.1);
    s->SetInt("b", 2);  // a later write does not restart the window
    s->Tick(110.2);
    EXPECT_FALSE(committed("a"));
    EXPECT_EQ(s->GetInt("a"), 1);  // reads see unflushed writes
    s->Tick(110.3);
    EXPECT_TRUE(committed("a"));
    EXPECT_TRUE(committed("b"));
    EXPECT_FALSE(s->HasPendingWrites());

    s->SetInt("c", 3);
    s->Save();
    EXPECT_TRUE(committed("c"));

    // Game code's save waits for the frame's end, so an action is never written in halves: the sale's cash
    // and the rack's unit reach the file together.
    Store::SetCurrent(s.get());
    s->Tick(120.0);
    Prefs::SetFloat("cash", 50.f);
    Prefs::Save();
    EXPECT_FALSE(committed("cash"));
    Prefs::SetInt("units", 11);
    s->Tick(120.01);  // the frame's end, well inside the batch window
    EXPECT_TRUE(committed("cash"));
    EXPECT_TRUE(committed("units"));

    s->SetInt("c", 3);  // the same value again is no write at all
    EXPECT_FALSE(s->HasPendingWrites());
    s->SetFloat("zero", 0.f);
    s->Save();
    s->SetFloat("zero", -0.f);  // but a different bit pattern is
    EXPECT_TRUE(s->HasPendingWrites());
}

// A program that copies the save elsewhere after each batch (the web build) must see every batch already in
// the file, and only batches that wrote something.
TEST(Store, BatchListenerRunsAfterEachWrittenBatchOnly) {
    test::TempDir dir;
    const auto file = dir / "save.db";
    auto s = Store::OpenFile(file, StoreOptions{.batchSeconds = 0.25});
    std::vector<bool> inFileWhenCalled;
    s->OnBatchWritten([&] {
        auto snap = Store::Snapshot(file);
        inFileWhenCalled.push_back(snap && snap->GetInt("n") == s->GetInt("n"));
    });
    s->Save();  // nothing pending
    EXPECT_TRUE(inFileWhenCalled.empty());
    s->SetInt("n", 1);
    s->Tick(10.0);
    s->Tick(10.1);
    EXPECT_TRUE(inFileWhenCalled.empty());  // the window has not passed
    s->Tick(10.3);
    s->SetInt("n", 2);
    s->Save();
    s->Tick(20.0);  // nothing new
    EXPECT_EQ(inFileWhenCalled, (std::vector<bool>{true, true}));

    auto memory = Store::InMemory();
    int calls = 0;
    memory->OnBatchWritten([&] { ++calls; });
    memory->SetInt("n", 1);
    memory->Save();
    EXPECT_EQ(calls, 0);
}

// A copied save must be the main file alone once the log is emptied: it reads back without its -wal.
TEST(Store, CheckpointLogLeavesTheWholeSaveInTheMainFile) {
    test::TempDir dir;
    const auto file = dir / "save.db";
    auto s = Store::OpenFile(file);
    for (int i = 0; i < 200; ++i) s->SetInt("k" + std::to_string(i), i);
    s->Save();
    const auto wal = dir / "save.db-wal";
    ASSERT_TRUE(std::filesystem::exists(wal));
    EXPECT_GT(std::filesystem::file_size(wal), 0u);
    ASSERT_TRUE(s->CheckpointLog());
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    s->SetInt("after", 1);  // the store goes on writing
    s->Save();

    const auto copy = dir / "copy.db";
    std::filesystem::copy_file(file, copy);  // the main file only, as a copy made before the last batch
    auto back = Store::Snapshot(copy);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetInt("k199", -1), 199);
    EXPECT_FALSE(back->HasKey("after"));
    EXPECT_FALSE(Store::InMemory()->CheckpointLog());
}

TEST(Store, WriteThroughCommitsEveryWrite) {
    test::TempDir dir;
    const auto file = dir / "save.db";
    auto s = Store::OpenFile(file, StoreOptions{.writeThrough = true});
    s->SetFloat("x", 2.5f);
    auto snap = Store::Snapshot(file);
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->GetFloat("x"), 2.5f);
    s->DeleteKey("x");
    snap = Store::Snapshot(file);
    ASSERT_TRUE(snap);
    EXPECT_FALSE(snap->HasKey("x"));
}

TEST(Store, ChecksumFollowsContentsOnly) {
    auto a = Store::InMemory();
    a->SetInt("coins", 42);
    a->SetFloat("volume", 0.5f);
    a->SetString("name", "Brass");
    auto b = Store::InMemory();
    b->SetString("name", "Brass");
    b->SetInt("temp", 1);
    b->SetFloat("volume", 0.5f);
    b->SetInt("coins", 41);
    b->SetInt("coins", 42);
    b->DeleteKey("temp");
    EXPECT_EQ(a->Checksum(), b->Checksum());
    // Fixed encoding: this number must not change between builds or machines.
    EXPECT_EQ(a->Checksum(), 0x0f7c0a6ff39521a0ull);

    const std::uint64_t base = a->Checksum();
    auto changed = [&](auto mutate) {
        auto c = Store::InMemory();
        c->SetInt("coins", 42);
        c->SetFloat("volume", 0.5f);
        c->SetString("name", "Brass");
        mutate(*c);
        return c->Checksum() != base;
    };
    EXPECT_TRUE(changed([](Store& c) { c.SetFloat("coins", 42.f); }));  // same number, another type
    EXPECT_TRUE(changed([](Store& c) { c.SetString("name", "Brass "); }));
    EXPECT_TRUE(changed([](Store& c) { c.SetString("", ""); }));  // an empty key still counts
    EXPECT_TRUE(changed([](Store& c) { c.DeleteKey("volume"); }));
    EXPECT_EQ(Store::InMemory()->Checksum(), Store::InMemory()->Checksum());
}

TEST(Store, PrefsForwardToTheCurrentStoreAndDropWritesWithoutOne) {
    Store::SetCurrent(nullptr);
    {
        LogCapture log;
        Prefs::SetInt("a", 1);
        Prefs::SetString("b", "x");
        EXPECT_EQ(Prefs::GetInt("a", 5), 5);
        EXPECT_EQ(Prefs::GetString("b", "d"), "d");
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_EQ(log.Lines().size(), 1u);  // one line, not one per dropped write
    }
    {
        auto s = Store::InMemory();
        Store::SetCurrent(s.get());
        Prefs::SetInt("a", 1);
        Prefs::SetFloat("f", 1.5f);
        Prefs::SetString("b", "x");
        EXPECT_EQ(s->GetInt("a"), 1);
        EXPECT_EQ(Prefs::GetFloat("f"), 1.5f);
        EXPECT_EQ(Prefs::GetString("b"), "x");
        Prefs::DeleteKey("a");
        EXPECT_FALSE(s->HasKey("a"));
        Prefs::DeleteAll();
        EXPECT_EQ(s->Size(), 0u);
    }
    EXPECT_EQ(Store::Current(), nullptr);  // a destroyed store is no longer current
}

// Disk full, simulated with a file size limit: the flush fails, is logged once, the values stay readable and
// pending, and a later flush writes them.
TEST(Store, FailedWritesAreLoggedKeptAndRetried) {
    test::TempDir dir;
    const auto file = dir / "save.db";
    auto s = Store::OpenFile(file);
    s->SetInt("small", 1);
    s->Save();

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < (4u << 20))
        GTEST_SKIP() << "file size limit too low";
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const std::string big(2u << 20, 'x');
    bool firstOk = true, secondOk = true;
    LogCapture log;
    {
        rlimit tight = saved;
        tight.rlim_cur = 256u << 10;
        setrlimit(RLIMIT_FSIZE, &tight);
        s->SetString("big", big);
        s->Save();
        firstOk = !s->HasPendingWrites();
        s->Save();
        secondOk = !s->HasPendingWrites();
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(firstOk);
    EXPECT_FALSE(secondOk);
    EXPECT_EQ(log.Count("cannot write"), 1);
    EXPECT_EQ(s->GetString("big"), big);
    s->Save();
    EXPECT_FALSE(s->HasPendingWrites());
    EXPECT_EQ(log.Count("works again"), 1);
    auto snap = Store::Snapshot(file);
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->GetString("big"), big);
    EXPECT_EQ(snap->GetInt("small"), 1);
}

}  // namespace
}  // namespace bh
