// A day played while the disk fills: the player is told at once and for as long as the writes fail, the game
// goes on, and every change reaches the save once there is room again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "../platform/storage/TempDir.h"
#include "content/GameSession.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/base/Log.h"
#include "platform/ui/Text.h"

namespace brass {
namespace {

namespace fs = std::filesystem;

bool NoticeShown(const char* words) {
    const UIManager* ui = UIManager::instance;
    if (!ui || !ui->NotificationText || ui->NotificationText->text != words) return false;
    const bh::Transform* banner = ui->NotificationText->transform().parent();
    const bh::GameObject& shown = banner ? banner->gameObject() : ui->NotificationText->gameObject();
    return shown.activeInHierarchy();
}

TEST(FullDiskDay, ThePlayerIsToldWhileWritesFailAndNothingIsLostOnceThereIsRoom) {
    bh::test::TempDir dir;
    const fs::path disk = dir / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=2m") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    bh::LogCapture quiet;

    const fs::path file = disk / "brasshall.db";
    const fs::path filler = disk / "filler";
    {
        content::SessionOptions options;
        options.saveFile = file;
        content::GameSession session(options);
        ASSERT_TRUE(session.Start());
        for (int i = 0; i < 120; ++i) session.Step();
        ASSERT_FALSE(session.SaveFailing());

        // The disk fills up: the next batch fails, the notice goes up and stays while it lasts.
        {
            const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            ASSERT_GE(fd, 0);
            const std::string block(4096, 'f');
            while (::write(fd, block.data(), block.size()) > 0) {
            }
            ::close(fd);
        }
        // SQLite reuses the room its log already has: a change larger than that needs the disk.
        GymManager::instance->Cash(1234.5f);
        session.store().SetString("notes", std::string(600 * 1024, 'n'));
        for (int i = 0; i < 60; ++i) session.Step();
        EXPECT_TRUE(session.SaveFailing());
        EXPECT_TRUE(NoticeShown(content::GameSession::kStorageFullNotice));
        for (int i = 0; i < 600; ++i) session.Step();  // ten seconds, past the banner's own timer
        EXPECT_TRUE(NoticeShown(content::GameSession::kStorageFullNotice))
            << "the notice stays while it lasts";

        fs::remove(filler);
        for (int i = 0; i < 60; ++i) session.Step();
        EXPECT_FALSE(session.SaveFailing()) << "writes are retried once there is room";
        EXPECT_TRUE(session.SaveEverFailed());
    }
    auto reopened = bh::Store::Snapshot(file);
    ASSERT_TRUE(reopened);
    EXPECT_FLOAT_EQ(reopened->GetFloat(GymManager::kCashKey), 1234.5f);
    EXPECT_EQ(reopened->GetString("notes").size(), 600u * 1024u);
}

// A device fault at start-up is met the same way: the save is played as it stands with the notice up from the
// first frame, and the day's progress reaches it once there is room.
TEST(FullDiskDay, ADayStartedOnAFullDiskIsSavedOnceThereIsRoom) {
    bh::test::TempDir dir;
    const fs::path disk = dir / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=2m") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    bh::LogCapture quiet;

    content::SessionOptions options;
    options.saveFile = disk / "brasshall.db";
    {
        content::GameSession session(options);
        ASSERT_TRUE(session.Start());
        for (int i = 0; i < 60; ++i) session.Step();
        GymManager::instance->Cash(500.f);
        for (int i = 0; i < 60; ++i) session.Step();
        ASSERT_FALSE(session.SaveFailing());
    }
    const fs::path filler = disk / "filler";
    {
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    {
        content::GameSession session(options);
        ASSERT_TRUE(session.Start());
        EXPECT_FLOAT_EQ(GymManager::instance->Cash(), 500.f) << "the save is played as it stands";
        for (int i = 0; i < 60; ++i) session.Step();
        EXPECT_TRUE(session.SaveFailing());
        EXPECT_TRUE(NoticeShown(content::GameSession::kStorageFullNotice));
        GymManager::instance->Cash(1234.5f);
        for (int i = 0; i < 600; ++i) session.Step();
        EXPECT_TRUE(NoticeShown(content::GameSession::kStorageFullNotice))
            << "the notice stays while it lasts";
        auto before = bh::Store::Snapshot(options.saveFile);
        ASSERT_TRUE(before);
        EXPECT_FLOAT_EQ(before->GetFloat(GymManager::kCashKey), 500.f);

        fs::remove(filler);
        for (int i = 0; i < 60; ++i) session.Step();
        EXPECT_FALSE(session.SaveFailing()) << "the save is opened once there is room";
        auto now = bh::Store::Snapshot(options.saveFile);
        ASSERT_TRUE(now);
        EXPECT_FLOAT_EQ(now->GetFloat(GymManager::kCashKey), 1234.5f)
            << "the day's progress reached the save";
    }
}

}  // namespace
}  // namespace brass
