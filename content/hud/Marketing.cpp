/*
 * Turns the entries of marketing.json into billboards in the scene and matching cards on a tablet
 * screen, all tied together by one MarketingManager. A single loop handles each entry: it records
 * the price, the hidden advertisement and its bought sprite in the manager's lists, then adds a
 * card whose tap calls PlaceAd with that entry's position. That position is the shared key, so the
 * lists must be filled in the same order. The tablet's Screens must be filled before
 * BuildMarketing runs; without the screen the billboards still go up, but get no cards.
 */
#include "content/hud/Marketing.h"

#include <string>

#include "content/data/ContentData.h"
#include "content/hud/PanelParts.h"
#include "content/hud/Tablet.h"
#include "content/scene/Builders.h"
#include "game/business/MarketingManager.h"
#include "game/business/TabletHandler.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace brass::content {
namespace {

using bh::Vec2;
using bh::Vec3;
using nlohmann::json;
using namespace parts;

constexpr float kTitleHeight = 70.f;  // the screen's title, over the entries
// Tall enough for the rows on a card: the picture spans 30 to 250 px from the top, the name 270 to
// 340, and the tag 360 to 450.
constexpr Vec2 kEntrySize{420.f, 470.f};
constexpr float kEntryGap = 40.f;
const bh::Color kPost{0.25f, 0.25f, 0.28f, 1.f};
const bh::Color kBoard{0.92f, 0.92f, 0.88f, 1.f};
const bh::Color kAdFace{0.96f, 0.62f, 0.14f, 1.f};

/// A billboard by the road: a post and an empty board; the advertisement that covers the board is returned,
/// hidden. Its first child draws the venue's logo.
bh::GameObject& Billboard(bh::Scene& s, int b, const json& d, Vec3 board, float postHeight) {
    bh::GameObject& root = s.CreateObject("BillBoard" + std::to_string(b));
    root.transform().position(V3(At(d, "position")));
    root.transform().eulerAngles({0.f, Num(d, "yaw", 0.f), 0.f});
    bh::Transform* r = &root.transform();
    Solid(s, "Post", r, {0.f, postHeight * 0.5f, 0.f}, {0.18f, postHeight, 0.18f},
          Paint("BillBoardPost", kPost), bh::MeshRenderer::Mesh::Cylinder);
    // The board rests on top of the post: with the fallback sizes, 2.2 + 1.8 / 2 puts its middle
    // at 3.1.
    const float centre = postHeight + board.y * 0.5f;
    Solid(s, "Board", r, {0.f, centre, 0.f}, board, Paint("BillBoardBoard", kBoard));
    // The advertisement faces the road (the board's -Z side).
    bh::GameObject& ad = s.CreateObject("Ad", r);
    // Half the board's thickness plus 0.02 puts the 0.02 thick face just clear of the board: at a
    // thickness of 0.12 it is centred on -0.08, leaving a gap of 0.01.
    ad.transform().localPosition({0.f, centre, -board.z * 0.5f - 0.02f});
    // Created before AdFace to stay the advertisement's first child.
    bh::GameObject& logo = s.CreateObject("Logo", &ad.transform());
    // Upright on the advertisement, facing the same way.
    logo.transform().localScale({board.y * 0.8f, board.y * 0.8f, 1.f});
    auto& sprite = logo.AddComponent<bh::SpriteRenderer>();
    sprite.color = bh::Color::White();
    sprite.sortingOrder = 1;
    Solid(s, "AdFace", &ad.transform(), Vec3(0.f), {board.x * 0.96f, board.y * 0.92f, 0.02f},
          Paint("BillBoardAd", kAdFace));
    ad.SetActive(false);
    return ad;
}

}  // namespace

MarketingManager& BuildMarketing(bh::Scene& s, TabletHandler& tablet) {
    const json data = LoadJson("marketing.json");
    auto& marketing = s.CreateObject("MarketingManager").AddComponent<MarketingManager>();
    const Vec3 board = V3(At(data, "boardSize"), {3.2f, 1.8f, 0.12f});
    const float postHeight = Num(data, "postHeight", 2.2f);
    const int screenIndex = TabletScreenFor("marketing");
    // An index out of range gives null, which the checks below treat like an absent screen.
    bh::GameObject* screen = screenIndex >= 0 && static_cast<std::size_t>(screenIndex) < tablet.Screens.size()
                                 ? tablet.Screens[static_cast<std::size_t>(screenIndex)]
                                 : nullptr;
    if (!screen) bh::Log::Error("the tablet has no marketing screen: the billboards cannot be bought");
    MarketingManager* m = &marketing;
    int b = 0;
    for (const auto& d : At(data, "billboards")) {
        marketing.billBoardPrices.push_back(Num(d, "price", 0));
        marketing.billBoardAd.push_back(&Billboard(s, b, d, board, postHeight));
        marketing.billBoardAdSprites.push_back(Str(d, "boughtSprite"));
        if (screen) {
            // The entry: the card is the tap target; its picture, name, price tag and bought mark lie on it.
            const float x = static_cast<float>(b) * (kEntrySize.x + kEntryGap);
            // Cards run in one row from the top left, 460 px apart: x is 0, 460, 920 and so on,
            // with y at -90, below the title.
            bh::GameObject& card = Anchored(*screen, "BillBoardEntry" + std::to_string(b), kTopLeft,
                                            {x, -(kTitleHeight + 20.f)}, kEntrySize);
            // Added directly because Picture would switch off raycastTarget, which the card needs
            // to take the tap.
            card.AddComponent<bh::Image>().color = kCard;
            // Copied for the listener, since b moves on with the loop.
            const int index = b;
            card.AddComponent<bh::Button>().AddListener([m, index] { m->PlaceAd(index); });
            marketing.TabbillBoardimgs.push_back(
                &Picture(Anchored(card, "Picture", kTop, {0.f, -30.f}, {220.f, 220.f}), bh::Color::White(),
                         Str(d, "sprite")));
            Plain(Anchored(card, "Name", kTop, {0.f, -270.f}, {400.f, 70.f}),
                  "BILLBOARD " + std::to_string(b + 1), 44);
            bh::GameObject& price = Anchored(card, "Price", kBottom, {0.f, 20.f}, {300.f, 90.f});
            Picture(price, kButton);
            marketing.TabbillBoardPricesText.push_back(&Plain(Filling(price, "PriceText"), "", 44));
            bh::GameObject& bought = Anchored(card, "Purchased", kBottom, {0.f, 20.f}, {300.f, 90.f});
            Picture(bought, kBoughtTag);
            Caption(Filling(bought, "BoughtText"), "BOUGHT", 40);
            bought.SetActive(false);
            marketing.Tabpurchased.push_back(&bought);
        }
        ++b;
    }
    return marketing;
}

}  // namespace brass::content
