// JSON records read from text: every kind of field the reader supports, and the game's own experience table.
// A document that reads must write back as text that reads again to the same record.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "game/venue/LevelUpManager.h"
#include "platform/storage/JsonRecord.h"

namespace fuzzrecord {

enum class Tier : std::uint8_t { Bronze = 1, Silver = 2, Gold = 7 };

struct Prize {
    std::string name;
    int tickets = 0;
    Tier tier = Tier::Bronze;
};
BH_JSON_RECORD(Prize, name, tickets, tier)

struct Machine {
    std::string title = "Brass Cannon";
    bool open = true;
    int plays = 12;
    std::uint8_t slot = 3;
    std::int64_t coins = -1;
    std::uint64_t serial = 1;
    unsigned short badge = 2;
    float price = 0.5f;
    double weight = 1.25;
    std::vector<int> xp{10, 20};
    std::vector<std::vector<float>> curves{{0.25f}};
    std::vector<Prize> prizes{{"Bear", 50, Tier::Gold}};
    std::map<std::string, int> stock{{"coins", 4}};
    std::map<std::string, std::vector<Prize>> shelves;
    Prize top;
};
BH_JSON_RECORD(Machine, title, open, plays, slot, coins, serial, badge, price, weight, xp, curves, prizes,
               stock, shelves, top)

}  // namespace fuzzrecord

namespace {

template <class T>
void RoundTrip(std::string_view text) {
    T record;
    if (!bh::FromJson(text, record)) return;
    const std::string written = bh::ToJson(record);
    T again;
    BH_FUZZ_CHECK(bh::FromJson(written, again), "a written record reads back");
    BH_FUZZ_CHECK(bh::ToJson(again) == written, "a written record reads back to the same record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = brass::fuzz::Text(data, size);
    RoundTrip<fuzzrecord::Machine>(text);
    RoundTrip<fuzzrecord::Prize>(text);
    RoundTrip<brass::LevelXpData>(text);
    return 0;
}
