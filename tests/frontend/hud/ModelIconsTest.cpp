// A station's card in the tablet's store shows the station: the picture drawn from its own kit model in its
// own colours, not a tile with a letter.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/GameSession.h"
#include "content/scene/ModelKit.h"
#include "frontend/hud/HudIcons.h"
#include "frontend/hud/ModelIcons.h"
#include "game/business/LicenseManager.h"
#include "game/business/ShopProductItem.h"
#include "game/customers/GymMachine.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace brass::desktop {
namespace {

using bh::Vec3;

std::set<std::tuple<int, int, int>> Colours(const ModelIcon& icon) {
    std::set<std::tuple<int, int, int>> out;
    for (const ModelIconTriangle& t : icon.triangles)
        out.emplace(static_cast<int>(t.colour.r * 32.f), static_cast<int>(t.colour.g * 32.f),
                    static_cast<int>(t.colour.b * 32.f));
    return out;
}

TEST(ModelIcon, FillsTheSquareKeepingTheModelsProportions) {
    // A tall cabinet stands taller than it is wide in its picture; every corner lies in the square.
    const Vec3 size{0.8f, 1.9f, 0.9f};
    const content::KitModel* model = content::FindKitModel("station/ArcadeMachine", size);
    ASSERT_NE(model, nullptr);
    const ModelIcon icon = BuildModelIcon(*model, size, {0.9f, 0.1f, 0.1f, 1.f});
    ASSERT_FALSE(icon.triangles.empty());
    bh::Vec2 lo(1.f), hi(0.f);
    for (const ModelIconTriangle& t : icon.triangles)
        for (const bh::Vec2 p : {t.a, t.b, t.c}) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    EXPECT_GE(lo.x, 0.f);
    EXPECT_GE(lo.y, 0.f);
    EXPECT_LE(hi.x, 1.f);
    EXPECT_LE(hi.y, 1.f);
    EXPECT_GT(hi.y - lo.y, 0.8f);                   // the tall way fills the square
    EXPECT_LT(hi.x - lo.x, (hi.y - lo.y) * 0.85f);  // and the picture is narrower than tall
    // Painted red: the body's paint shows, beside the kit's own fixed colours.
    int reddish = 0;
    for (const ModelIconTriangle& t : icon.triangles)
        if (t.colour.r > 2.f * t.colour.g && t.colour.r > 2.f * t.colour.b) ++reddish;
    EXPECT_GT(reddish, 10);
    EXPECT_GT(Colours(icon).size(), 4u);
}

TEST(ModelIcon, EveryStationCardOfTheVenueShowsItsStation) {
    bh::Log::SetMinLevel(bh::LogLevel::Warning);
    content::GameSession session{content::SessionOptions{}};
    ASSERT_TRUE(session.Start());
    session.Step();
    const bh::Scene& scene = *session.engine().scenes().activeScene();
    int stations = 0;
    for (GymMachine* m : scene.FindObjectsOfType<GymMachine>(true)) {
        ++stations;
        // The id alone would draw a letter tile.
        EXPECT_EQ(IconFor(m->UiSprite).kind, IconKind::Letter) << m->UiSprite;
        const ModelIcon* icon = ModelIconFor(scene, m->UiSprite);
        ASSERT_NE(icon, nullptr) << m->UiSprite << " has no picture";
        EXPECT_GT(icon->triangles.size(), 20u) << m->UiSprite;
        EXPECT_GT(Colours(*icon).size(), 3u) << m->UiSprite << " is drawn in one colour";
        // A card's picture fits the HUD's 16-bit vertex budget many times over.
        EXPECT_LT(icon->triangles.size(), 4000u) << m->UiSprite;
    }
    EXPECT_GT(stations, 3);
    // An id that names no object of the hall keeps its drawn icon.
    EXPECT_EQ(ModelIconFor(scene, "icon/no-such-thing"), nullptr);
    bh::Log::SetMinLevel(bh::LogLevel::Info);
}

// The sprite of `card`'s child `name`, empty without one.
std::string ChildSprite(const bh::GameObject& card, std::string_view name) {
    for (const bh::Transform* child : card.transform().children())
        if (child->gameObject().name == name)
            if (const auto* image = child->gameObject().GetComponent<bh::Image>()) return image->sprite;
    return {};
}

TEST(ModelIcon, LicenceProductAndWorkerCardsShowWhatTheyAre) {
    bh::Log::SetMinLevel(bh::LogLevel::Warning);
    content::GameSession session{content::SessionOptions{}};
    ASSERT_TRUE(session.Start());
    session.Step();
    const bh::Scene& scene = *session.engine().scenes().activeScene();
    struct Card {
        std::string what, sprite;
    };
    std::vector<Card> cards;
    for (const LicenseItem* l : scene.FindObjectsOfType<LicenseItem>(true))
        cards.push_back({l->Name, ChildSprite(l->gameObject(), "image")});
    for (const ShopProductItem* p : scene.FindObjectsOfType<ShopProductItem>(true))
        cards.push_back({p->gameObject().name, ChildSprite(p->gameObject(), "icon")});
    for (const char* kind : {"StaffCleaner", "StaffMechanic", "StaffTrainer"})
        if (const bh::GameObject* card = scene.FindAny(kind))
            cards.push_back({kind, ChildSprite(*card, "Picture")});
    EXPECT_EQ(cards.size(), 9u + 6u + 3u);
    std::set<std::size_t> shapes;
    for (const Card& c : cards) {
        ASSERT_FALSE(c.sprite.empty()) << c.what << " has no picture";
        // The id alone would draw a letter tile.
        EXPECT_EQ(IconFor(c.sprite).kind, IconKind::Letter) << c.what << ": " << c.sprite;
        const ModelIcon* icon = ModelIconFor(scene, c.sprite);
        ASSERT_NE(icon, nullptr) << c.what << " (" << c.sprite << ") shows a letter";
        EXPECT_GT(icon->triangles.size(), 20u) << c.what;
        EXPECT_GT(Colours(*icon).size(), 3u) << c.what << " is drawn in one colour";
        EXPECT_LT(icon->triangles.size(), 4000u) << c.what;
        shapes.insert(icon->triangles.size());
    }
    // Not one picture for all: water, a tub, a bar, a carton, a broom, a spanner, the hall, the store...
    EXPECT_GT(shapes.size(), 8u);
    // A licence that opens a station shows that station as the station's own card does.
    const GymMachine* shooter = nullptr;
    for (const GymMachine* m : scene.FindObjectsOfType<GymMachine>(true))
        if (m->License == LicensesPrefs::MachinesLvl2License && !shooter) shooter = m;
    ASSERT_NE(shooter, nullptr);
    for (const LicenseItem* l : scene.FindObjectsOfType<LicenseItem>(true)) {
        if (l->PurchasePref != LicensesPrefs::MachinesLvl2License) continue;
        EXPECT_EQ(ModelIconFor(scene, ChildSprite(l->gameObject(), "image"))->triangles.size(),
                  ModelIconFor(scene, shooter->UiSprite)->triangles.size());
    }
    bh::Log::SetMinLevel(bh::LogLevel::Info);
}

}  // namespace
}  // namespace brass::desktop
