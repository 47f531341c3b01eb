// Documents, numbers and files from outside the program: none of them can crash it or leak into a child.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "platform/render/Gradient.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/JsonRecord.h"

namespace bh {
namespace outside_test {
struct Rec {
    int a = 0;
};
BH_JSON_RECORD(Rec, a)
}  // namespace outside_test

namespace {
namespace fs = std::filesystem;
using outside_test::Rec;

// Nested(2) gives "[[]]". The cases wrap the result in an object, which adds one level, so
// Nested(63) makes a document 64 levels deep.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

/// True when a remote-configuration file with this text is delivered.
bool Delivered(const std::string& text) {
    // The process id keeps test processes running side by side from sharing a file. Calls within
    // one process reuse the name, which works because each call removes its file before returning.
    const fs::path file =
        fs::temp_directory_path() / ("brasshall-rc-" + std::to_string(::getpid()) + ".json");
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the fetch reads it.
    std::ofstream(file, std::ios::binary) << text;
    LocalRemoteConfig rc(file);
    bool called = false;
    rc.FetchAndRefresh([&] { called = true; });
    fs::remove(file);
    return called;
}

bool FiniteColour(Color c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// The gradient runs from red through green to blue, so full red marks the start and full blue the
// end. The sum of checks matters for NaN, which compares false with every key time and could
// otherwise fall through to any colour.
bool GradientEnds(float t, bool wantEnd) {
    const Gradient g =
        Gradient::FromKeys({{0.f, Color{1, 0, 0, 1}}, {0.5f, Color{0, 1, 0, 1}}, {1.f, Color{0, 0, 1, 1}}});
    const Color c = g.Evaluate(t);
    return FiniteColour(c) && (wantEnd ? c.b == 1.f : c.r == 1.f);
}

/// True when the analytics file, once written, is held by a descriptor closed on exec.
bool AnalyticsCloseOnExec() {
    const fs::path file =
        fs::temp_directory_path() / ("brasshall-an-" + std::to_string(::getpid()) + ".jsonl");
    // A leftover from an earlier run would be appended to, so the file is removed first.
    fs::remove(file);
    bool found = false, cloexec = true;
    {
        JsonLinesAnalytics a(file);
        a.SendEvent("Test", {});
        // On Linux this folder holds one symbolic link per open descriptor, named by its number
        // and pointing at the open file. The scan stays inside the sink's scope because destroying
        // the sink would close the descriptor.
        for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            // The error_code overload returns an empty path instead of throwing when a link cannot
            // be read, so that entry is passed over.
            if (fs::read_symlink(e.path(), ec) != file) continue;
            found = true;
            const int fd = std::stoi(e.path().filename().string());
            cloexec = cloexec && (::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0;
        }
    }
    fs::remove(file);
    // cloexec starts true, so without found a scan that matched no descriptor would pass.
    return found && cloexec;
}

struct Row {
    const char* name;
    std::function<bool()> holds;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

class OutsideInputTest : public ::testing::TestWithParam<Row> {};

TEST_P(OutsideInputTest, Holds) { EXPECT_TRUE(GetParam().holds()) << GetParam().name; }

// Constants at namespace scope can be used in the lambdas below without a capture.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Outside, OutsideInputTest,
    ::testing::Values(Row{"RemoteConfigNested70000DeepIsRefused",
                          [] { return !Delivered(R"({"a":)" + Nested(70000) + "}"); }},
                      Row{"RemoteConfigAtTheDepthLimitIsDelivered",
                          [] { return Delivered(R"({"a":)" + Nested(63) + "}"); }},
                      Row{"BracketsInsideTextDoNotCount",
                          [] { return Delivered(R"({"a":")" + std::string(70000, '[') + R"(\"{"})"); }},
                      Row{"JsonRecordNested70000DeepIsRefused",
                          [] {
                              Rec r;
                              // "a":1 is valid and comes before the deep part, so a still being 0
                              // shows that nothing is applied from a refused document.
                              return !FromJson(R"({"a":1,"b":)" + Nested(70000) + "}", r) && r.a == 0;
                          }},
                      Row{"GradientAtNaNIsTheStart", [] { return GradientEnds(kNaN, false); }},
                      Row{"GradientAtInfinityIsTheEnd", [] { return GradientEnds(kInf, true); }},
                      Row{"GradientAtMinusInfinityIsTheStart", [] { return GradientEnds(-kInf, false); }},
                      Row{"GradientBeyondOneIsTheEnd", [] { return GradientEnds(7.f, true); }},
                      Row{"GradientKeyAtNaNIsSafe",
                          [] {
                              Gradient g;
                              // Colour comes before time here, the reverse of FromKeys above. The
                              // second list has a single key, and its time is NaN too.
                              g.SetKeys({{Color{1, 0, 0, 1}, kNaN}, {Color{0, 0, 1, 1}, 1.f}}, {{1.f, kNaN}});
                              // Only finite channels are asked for, since a key at NaN has no
                              // place in the order that would fix an exact colour.
                              return FiniteColour(g.Evaluate(0.5f)) && FiniteColour(g.Evaluate(kNaN));
                          }},
                      Row{"AnalyticsFileIsClosedOnExec", [] { return AnalyticsCloseOnExec(); }}),
    [](const ::testing::TestParamInfo<Row>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bh
