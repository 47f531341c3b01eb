/*
 * Checks that structs registered with BH_JSON_RECORD turn into JSON text and back. Writing follows
 * the registered order and keeps floats exact. Reading starts from the record passed in and
 * overwrites only members whose value fits, so a bad member costs that member and not the whole
 * record. Text that is not a single JSON object is refused and leaves the record as it was.
 */
#include "platform/storage/JsonRecord.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace recordtest {

// The numbers have a gap so that a tier stored by position would show: Gold must travel as 7, not
// 2.
enum class Tier { Bronze = 1, Silver = 2, Gold = 7 };

struct Prize {
    std::string name;
    int tickets = 0;
    bool operator==(const Prize&) const = default;
};
BH_JSON_RECORD(Prize, name, tickets)

// Members deliberately out of alphabetical order.
struct Machine {
    // These defaults are spelled out again in kMachineJson and are the starting record of the
    // lenient cases, so a change here needs the same change there.
    std::string title = "Brass Cannon";
    int plays = 12;
    float price = 0.5f;
    bool open = true;
    Tier tier = Tier::Silver;
    std::uint8_t lane = 3;
    std::vector<int> xp{10, 20};
    std::vector<float> weights{0.25f};
    std::vector<std::string> tags{"loud"};
    std::vector<Prize> prizes{{"Bear", 50}};
    std::map<std::string, int> stock{{"coins", 4}};
    bool operator==(const Machine&) const = default;
};
// The order of this list is the order of the keys in the text.
BH_JSON_RECORD(Machine, title, plays, price, open, tier, lane, xp, weights, tags, prizes, stock)

struct LevelXpData {
    std::vector<int> LevelXp;
};
BH_JSON_RECORD(LevelXpData, LevelXp)

struct Gauge {
    float value = 0.f;
};
BH_JSON_RECORD(Gauge, value)

}  // namespace recordtest

namespace bh {
namespace {

using recordtest::Machine;
using recordtest::Tier;

constexpr const char* kMachineJson =
    R"({"title":"Brass Cannon","plays":12,"price":0.5,"open":true,"tier":2,"lane":3,"xp":[10,20],)"
    R"("weights":[0.25],"tags":["loud"],"prizes":[{"name":"Bear","tickets":50}],"stock":{"coins":4}})";

TEST(JsonRecord, WritesInDeclarationOrderAndReadsBack) {
    const Machine m;
    EXPECT_EQ(ToJson(m), kMachineJson);

    Machine changed;
    changed.title = "Steam \"Organ\"";
    changed.tier = Tier::Gold;
    // Empty on purpose: reading must replace the default 10, 20 with nothing, not skip an empty
    // list.
    changed.xp = {};
    changed.prizes = {{"Duck", 5}, {"Owl", 9}};
    Machine back;
    ASSERT_TRUE(FromJson(ToJson(changed), back));
    EXPECT_EQ(back, changed);

    // Plain nlohmann::json works too (it sorts its keys).
    nlohmann::json plain = changed;
    // "lane" is first alphabetically, while the registered order would put "title" first.
    EXPECT_EQ(plain.begin().key(), "lane");
    EXPECT_EQ(plain.get<Machine>(), changed);
}

TEST(JsonRecord, FloatsAreShortAndExact) {
    // These are the edges of the float range, its smallest subnormal, a negative zero and values
    // without a finite binary form. 16777217 is 2^24 + 1, which a float cannot hold, so the
    // literal is already rounded to 16777216 here.
    const float values[] = {0.1f,    1.f / 3.f,    -0.f,      3.f,       FLT_MAX,
                            FLT_MIN, FLT_TRUE_MIN, -2.5e-20f, 16777217.f};
    for (float f : values) {
        SCOPED_TRACE(f);
        // The target starts at 123 so that a member left unread cannot pass.
        recordtest::Gauge g{f}, back{123.f};
        ASSERT_TRUE(FromJson(ToJson(g), back));
        // Bytes are compared because == treats -0 and 0 as equal.
        EXPECT_EQ(std::memcmp(&back.value, &f, sizeof f), 0) << ToJson(g);
    }
    // Widened to double, 0.1f is 0.10000000149011612; the text must be the short form that still
    // reads back as the same float.
    EXPECT_EQ(ToJson(recordtest::Gauge{0.1f}), R"({"value":0.1})");
    EXPECT_EQ(ToJson(recordtest::Gauge{-0.f}), R"({"value":-0.0})");
}

TEST(JsonRecord, ReadingIsLenient) {
    struct Case {
        const char* text;
        std::function<void(Machine&)> expect;  // how the result differs from the starting record
    };
    // Each case is read into a default Machine. A value that does not fit keeps the old one:
    // 4294967296 is 2^32 and must not wrap to 0, and since FLT_MAX is about 3.403e38, 3.4e38 is
    // stored while 3.5e38 leaves the price at 0.5.
    const Case cases[] = {
        {R"({})", [](Machine&) {}},
        {R"({"plays":99})", [](Machine& m) { m.plays = 99; }},
        {R"({"plays":"99"})", [](Machine&) {}},        // text for a number
        {R"({"plays":9.5})", [](Machine&) {}},         // a fraction for an int
        {R"({"plays":4294967296})", [](Machine&) {}},  // out of the int's range
        {R"({"lane":256})", [](Machine&) {}},          // out of a uint8's range
        {R"({"lane":-1})", [](Machine&) {}},
        {R"({"price":3})", [](Machine& m) { m.price = 3.f; }},  // a whole number for a float is fine
        {R"({"price":3.4e38})", [](Machine& m) { m.price = 3.4e38f; }},
        {R"({"price":3.5e38})", [](Machine&) {}},  // out of the float's range: it would write back as null
        {R"({"weights":[0.5,-1e39]})", [](Machine&) {}},
        {R"({"open":1})", [](Machine&) {}},
        {R"({"tier":7})", [](Machine& m) { m.tier = Tier::Gold; }},
        {R"({"tier":"Gold"})", [](Machine&) {}},
        {R"({"xp":[1,"2",3]})", [](Machine&) {}},  // one bad element keeps the whole list
        {R"({"xp":{"a":1}})", [](Machine&) {}},
        {R"({"tags":[]})", [](Machine& m) { m.tags.clear(); }},
        {R"({"prizes":[{"name":"Owl"},{"tickets":3}]})",  // missing members take the field's default
         [](Machine& m) {
             // Elements are built afresh, not merged with the old entry at the same position: Owl
             // gets 0 tickets, not Bear's 50.
             m.prizes = {{"Owl", 0}, {"", 3}};
         }},
        {R"({"prizes":[{"name":"Owl"},7]})", [](Machine&) {}},
        {R"({"stock":{"coins":"x"}})", [](Machine&) {}},
        {R"({"stock":{"tokens":2}})",
         [](Machine& m) {
             // The map is replaced as a whole, so "coins" is gone.
             m.stock = {{"tokens", 2}};
         }},
        {R"({"unknown":[1,2],"title":"Pinball","plays":null})", [](Machine& m) { m.title = "Pinball"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Machine expected;
        c.expect(expected);
        Machine got;
        // The result is true even when members were skipped; it tells only that the text was a
        // JSON object.
        EXPECT_TRUE(FromJson(c.text, got));
        EXPECT_EQ(got, expected) << ToJson(got);
    }
}

TEST(JsonRecord, TextThatIsNotAJsonObjectIsRejected) {
    const char* texts[] = {"",      "   ", "{",    R"({"plays":1,})", R"({"plays":1} {})",
                           "[1,2]", "42",  "null", R"("x")",          "\xff\xfe"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Machine m;
        // -5 is neither the default 12 nor the 1 in some of the texts, so both a reset and a
        // partial read would show.
        m.plays = -5;
        EXPECT_FALSE(FromJson(text, m));
        Machine expected;
        expected.plays = -5;
        EXPECT_EQ(m, expected);
    }
}

TEST(JsonRecord, ReadsAListOfInts) {
    recordtest::LevelXpData data;
    ASSERT_TRUE(FromJson(R"({"LevelXp":[10,20,40]})", data));
    EXPECT_EQ(data.LevelXp, (std::vector<int>{10, 20, 40}));
    EXPECT_EQ(ToJson(data), R"({"LevelXp":[10,20,40]})");
}

}  // namespace
}  // namespace bh
