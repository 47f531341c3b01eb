#include "content/hud/Tablet.h"

#include <string>

#include "content/data/ContentData.h"
#include "content/hud/PanelParts.h"
#include "content/hud/Stock.h"
#include "content/scene/Builders.h"
#include "content/scene/CardPictures.h"
#include "game/business/LicenseManager.h"
#include "game/business/ShopManager.h"
#include "game/business/ShopProductItem.h"
#include "game/business/TabletHandler.h"
#include "game/core/Enums.h"
#include "game/customers/GymMachine.h"
#include "game/ui/UIManager.h"
#include "game/venue/LevelUpManager.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace brass::content {
namespace {

using bh::Vec2;
using nlohmann::json;
using parts::Anchored;
using parts::Inside;
using parts::kBottom;
using parts::kBoughtTag;
using parts::kCard;
using parts::kCentre;
using parts::kTop;
using parts::kTopLeft;
using parts::kTopRight;
using parts::Picture;
using parts::Plain;

// Layout, in reference pixels of the 1920x1080 HUD. Open, the panel leaves the cash bar, the clock and the
// day label above it in view.
constexpr Vec2 kTabletSize{1720.f, 820.f};
constexpr float kBezel = 16.f;
constexpr float kMargin = 20.f;
constexpr Vec2 kTabSize{200.f, 120.f};  // touch targets are at least 120 px
constexpr float kTabGap = 12.f;
constexpr Vec2 kCloseSize{140.f, 120.f};
constexpr float kScreenTop = 160.f;  // the screens start under the row of tabs
constexpr float kTitleHeight = 70.f;
constexpr int kStoreColumns = 6;
constexpr Vec2 kEntrySize{256.f, 248.f};
constexpr Vec2 kEntryGap{20.f, 20.f};
constexpr float kGridPadding = 4.f;
const bh::Color kBackdrop{0.f, 0.f, 0.f, 0.45f};
const bh::Color kBody{0.1f, 0.11f, 0.15f, 1.f};
const bh::Color kDisplay{0.17f, 0.19f, 0.25f, 1.f};
const bh::Color kTab{0.96f, 0.62f, 0.14f, 1.f};
const bh::Color kTabEdge{0.62f, 0.38f, 0.07f, 1.f};
const bh::Color kPriceTag{0.96f, 0.62f, 0.14f, 1.f};
const bh::Color kLockCover{0.f, 0.f, 0.f, 0.72f};
const bh::Color kLockedPicture{0.8f, 0.8f, 0.8f, 1.f};

/// Puts `moved` just after `anchor` among their siblings, so it draws over it.
void DrawAfter(bh::Transform& moved, const bh::Transform& anchor) {
    const int at = anchor.GetSiblingIndex();
    moved.SetSiblingIndex(moved.GetSiblingIndex() < at ? at : at + 1);
}

/// One entry of the station store: the card is the tap target; its picture, name, price tag, bought tag and
/// licence lock lie on it.
bh::Prefab StoreEntry() {
    return bh::Prefab{
        "StoreEntry", [](bh::GameObject& root) {
            auto& rect = root.AddComponent<bh::RectTransform>();
            rect.sizeDelta = kEntrySize;
            root.AddComponent<bh::Image>().color = kCard;
            auto& item = root.AddComponent<ShopItem>();
            item.button = &root.AddComponent<bh::Button>();
            item.image =
                &Picture(Anchored(root, "image", kTop, {0.f, -14.f}, {120.f, 120.f}), bh::Color::White());
            item.Name = &Plain(Anchored(root, "Name", kTop, {0.f, -138.f}, {240.f, 40.f}), "", 30);
            bh::GameObject& price = Anchored(root, "pricebtn", kBottom, {0.f, 12.f}, {200.f, 60.f});
            Picture(price, kPriceTag);
            item.Price = &Plain(Inside(price, "Price", 0.f, 0.f, 0.f, 0.f), "", 36);
            item.pricebtn = &price;
            bh::GameObject& bought = Anchored(root, "purchased", kBottom, {0.f, 12.f}, {200.f, 60.f});
            Picture(bought, kBoughtTag);
            Plain(Inside(bought, "BoughtText", 0.f, 0.f, 0.f, 0.f), "BOUGHT", 32).SetTerm("BOUGHT");
            bought.SetActive(false);
            item.purchased = &bought;
            bh::GameObject& lock = Inside(root, "LevelLock", 0.f, 0.f, 0.f, 0.f);
            Picture(lock, kLockCover);
            Picture(Anchored(lock, "LockIcon", kTop, {0.f, -24.f}, {90.f, 90.f}), bh::Color::White(),
                    "icon/lock");
            // The licence needed, where the price would be.
            Plain(Anchored(lock, "LockText", kBottom, {0.f, 8.f}, {240.f, 68.f}), "", 28);
            lock.SetActive(false);
            item.LevelLock = &lock;
        }};
}

std::vector<TabletScreenInfo> ScreensOf(const json& data) {
    std::vector<TabletScreenInfo> out;
    for (const auto& s : At(data, "screens")) out.push_back({Str(s, "name"), Str(s, "title")});
    return out;
}

int RoleIndex(const json& data, std::string_view role) {
    const std::string name = Str(At(data, "roles"), std::string(role).c_str());
    const std::vector<TabletScreenInfo> screens = ScreensOf(data);
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (!name.empty() && screens[i].name == name) return static_cast<int>(i);
    bh::Log::Error("the tablet has no screen for \"{}\"", role);
    return -1;
}

/// The sprite of a licence card's picture: what the licence opens (its first station, or the first product
/// it brings to the store) as that one's own card shows it, or a thing drawn for it: the hall of the
/// expansion, the store's shelf, a worker's cap, a framed licence.
std::string LicencePicture(bh::Scene& s, LicensesPrefs licence) {
    const std::string sprite = "licence/" + std::string(Name(licence));
    KitPicture picture;
    // The store's licence opens the store itself: its shelf says more than its first product.
    if (licence == LicensesPrefs::ShopLicense)
        picture = {"emblem/store", {1.f, 1.f, 0.4f}, bh::Color::White()};
    if (picture.model.empty())
        for (const GymMachine* m : s.FindObjectsOfType<GymMachine>(true))
            if (m->License == licence && !m->UiSprite.empty()) {
                picture.sameAs = m->UiSprite;
                break;
            }
    if (picture.model.empty() && picture.sameAs.empty())
        for (const ShopProductItem* product : s.FindObjectsOfType<ShopProductItem>(true)) {
            if (product->licenceReq != licence) continue;
            for (const bh::Transform* child : product->transform().children())
                if (const auto* image = child->gameObject().GetComponent<bh::Image>();
                    child->gameObject().name == "icon" && image && !image->sprite.empty())
                    picture.sameAs = image->sprite;
            if (!picture.sameAs.empty()) break;
        }
    if (picture.model.empty() && picture.sameAs.empty()) switch (licence) {
            case LicensesPrefs::ExpansionLicense:
                picture = {"emblem/hall", {1.6f, 1.1f, 1.f}, {0.93f, 0.8f, 0.55f, 1.f}};
                break;
            case LicensesPrefs::WorkersLicense:
                picture = {"figure/cap", {0.24f, 0.12f, 0.3f}, {0.95f, 0.55f, 0.1f, 1.f}};
                break;
            default:
                picture = {"emblem/certificate", {1.f, 0.75f, 0.06f}, {0.72f, 0.55f, 0.2f, 1.f}};
                break;
        }
    ShowOnCards(s, sprite, std::move(picture));
    return sprite;
}

/// One item of the licence list: the card is the tap target; its picture, title, price tag, owned tag and
/// level lock lie on it. The card's object name is the licence's title.
LicenseItem& LicenceCard(bh::Scene& s, bh::Transform& parent, const json& d) {
    const std::string title = Str(d, "name", "License");
    bh::GameObject& root = s.CreateObject(title, &parent);
    auto& rect = root.AddComponent<bh::RectTransform>();
    rect.sizeDelta = kEntrySize;
    root.AddComponent<bh::Image>().color = kCard;
    auto& item = root.AddComponent<LicenseItem>();
    item.Name = title;
    item.Price = Num(d, "price", 0.f);
    item.levelToUnlock = Num(d, "levelToUnlock", 1);
    item.PurchasePref = LicenceNamed(Str(d, "license", "none"));
    item.Button = &root.AddComponent<bh::Button>();
    const std::string picture = LicencePicture(s, item.PurchasePref);
    Picture(Anchored(root, "image", kTop, {0.f, -8.f}, {96.f, 96.f}), bh::Color::White(), picture);
    Plain(Anchored(root, "Title", kTop, {0.f, -104.f}, {236.f, 72.f}), parts::TwoLines(title), 30);
    bh::GameObject& price = Anchored(root, "BuyButton", kBottom, {0.f, 12.f}, {200.f, 60.f});
    Picture(price, kPriceTag);
    Plain(Inside(price, "Price", 0.f, 0.f, 0.f, 0.f), "", 36);
    item.BuyButton = &price;
    bh::GameObject& owned = Anchored(root, "PurchasedButton", kBottom, {0.f, 12.f}, {200.f, 60.f});
    Picture(owned, kBoughtTag);
    Plain(Inside(owned, "OwnedText", 0.f, 0.f, 0.f, 0.f), "OWNED", 32).SetTerm("OWNED");
    owned.SetActive(false);
    item.PurchasedButton = &owned;
    bh::GameObject& lock = Inside(root, "Lock", 0.f, 0.f, 0.f, 0.f);
    Picture(lock, kLockCover);
    // Locked, it still shows what it opens, dimmed, with the padlock beside it.
    Picture(Anchored(lock, "LockedImage", kTop, {0.f, -8.f}, {96.f, 96.f}), kLockedPicture, picture);
    Picture(Anchored(lock, "LockIcon", kTopRight, {-10.f, -10.f}, {56.f, 56.f}), bh::Color::White(),
            "icon/lock");
    // The level it opens at, as the player counts levels.
    const std::string level = " " + std::to_string(item.levelToUnlock);
    Plain(Anchored(lock, "LockText", kBottom, {0.f, 8.f}, {240.f, 68.f}),
          LevelUpManager::kLevelCapsWord + level, 32)
        .SetTerm(LevelUpManager::kLevelCapsWord, level);
    lock.SetActive(false);
    item.Lock = &lock;
    return item;
}

/// The licence list: on its screen when the tablet has one, else as bare items, so the station store's
/// locks can still name the licence they need.
void BuildLicences(bh::Scene& s, bh::GameObject* screen) {
    const json data = LoadJson("licences.json");
    bh::GameObject& root = s.CreateObject("LicenseManager");
    auto& licences = root.AddComponent<LicenseManager>();
    bh::Transform* grid = &root.transform();
    if (screen) {
        bh::GameObject& view = Inside(*screen, "LicenceScroll", 0.f, kTitleHeight + 10.f, 0.f, 0.f);
        auto& scroll = view.AddComponent<bh::ScrollRect>();
        bh::GameObject& cards = bh::MakeUiObject(view, "Grid", kTopLeft, kTopRight, Vec2(0.f), Vec2(0.f));
        cards.GetComponent<bh::RectTransform>()->pivot = kTop;
        auto& layout = cards.AddComponent<bh::GridLayoutGroup>();
        layout.cellSize = kEntrySize;
        layout.spacing = kEntryGap;
        layout.padding = kGridPadding;
        layout.columns = kStoreColumns;
        scroll.content = cards.GetComponent<bh::RectTransform>();
        grid = &cards.transform();
    }
    for (const auto& d : At(data, "items")) licences.items.push_back(&LicenceCard(s, *grid, d));
}

/// The station store's screen body: a scroll view over the grid that the entries are made in.
bh::Transform& BuildStore(bh::Scene& s, bh::GameObject& screen) {
    bh::GameObject& view = Inside(screen, "StoreScroll", 0.f, kTitleHeight + 10.f, 0.f, 0.f);
    auto& scroll = view.AddComponent<bh::ScrollRect>();
    bh::GameObject& grid = bh::MakeUiObject(view, "Grid", kTopLeft, kTopRight, Vec2(0.f), Vec2(0.f));
    grid.GetComponent<bh::RectTransform>()->pivot = kTop;
    auto& layout = grid.AddComponent<bh::GridLayoutGroup>();
    layout.cellSize = kEntrySize;
    layout.spacing = kEntryGap;
    layout.padding = kGridPadding;
    layout.columns = kStoreColumns;
    scroll.content = grid.GetComponent<bh::RectTransform>();
    auto& shop = s.CreateObject("ShopManager").AddComponent<ShopManager>();
    shop.ItemPrefab = StoreEntry();
    shop.Grid = &grid.transform();
    return grid.transform();
}

}  // namespace

LicensesPrefs LicenceNamed(const std::string& name) {
    for (int i = 0; i <= static_cast<int>(LicensesPrefs::ExpansionLicense); ++i)
        if (Name(static_cast<LicensesPrefs>(i)) == name) return static_cast<LicensesPrefs>(i);
    bh::Log::Error("unknown licence \"{}\"", name);
    return LicensesPrefs::none;
}

std::vector<TabletScreenInfo> TabletScreens() { return ScreensOf(LoadJson("tablet.json")); }

int TabletScreenFor(std::string_view role) { return RoleIndex(LoadJson("tablet.json"), role); }

TabletHandler& BuildTablet(bh::Scene& s, UIManager& ui) {
    const json data = LoadJson("tablet.json");
    auto& tablet = s.CreateObject("TabletHandler").AddComponent<TabletHandler>();
    tablet.openY = Num(data, "openY", tablet.openY);
    tablet.closedY = Num(data, "closedY", tablet.closedY);
    tablet.openSeconds = Num(data, "openSeconds", tablet.openSeconds);
    tablet.closeSeconds = Num(data, "closeSeconds", tablet.closeSeconds);
    if (!ui.MainCanvas) {
        bh::Log::Error("the HUD has no main canvas for the tablet");
        BuildLicences(s, nullptr);
        return tablet;
    }
    bh::GameObject& canvas = *ui.MainCanvas;

    // The backdrop dims the hall under everything of the HUD; the panel lies over the HUD's buttons and
    // under the error line, the purchase panel and the screens that come up over play.
    bh::GameObject& backdrop = bh::MakePanel(canvas, "TabletBackdrop", kBackdrop).gameObject();
    backdrop.transform().SetAsFirstSibling();
    backdrop.SetActive(false);
    tablet.bg = &backdrop;
    bh::GameObject& panel =
        bh::MakeUiObject(canvas, "Tablet", kCentre, kCentre, {0.f, tablet.closedY}, kTabletSize);
    panel.AddComponent<bh::Image>().color = kBody;
    if (ui.ErrorText) panel.transform().SetSiblingIndex(ui.ErrorText->transform().GetSiblingIndex());
    // The notices stay readable over it, and the banner lets taps through to the tabs under it.
    if (ui.NotificationText && ui.NotificationText->transform().parent()) {
        bh::Transform& banner = *ui.NotificationText->transform().parent();
        DrawAfter(banner, panel.transform());
        if (auto* image = banner.gameObject().GetComponent<bh::Image>()) image->raycastTarget = false;
    }
    if (ui.CashTransectionText) DrawAfter(ui.CashTransectionText->transform(), panel.transform());
    // Seen whole where it rests open, on any window at any UI scale.
    auto& place = *panel.GetComponent<bh::RectTransform>();
    place.anchoredPosition.y = tablet.openY;
    parts::KeepWhole(panel);
    place.anchoredPosition.y = tablet.closedY;
    panel.SetActive(false);
    tablet.Tablet = &panel;
    bh::GameObject& display = Inside(panel, "Display", kBezel, kBezel, kBezel, kBezel);
    display.AddComponent<bh::Image>().color = kDisplay;

    TabletHandler* handler = &tablet;
    const std::vector<TabletScreenInfo> screens = ScreensOf(data);
    const int store = RoleIndex(data, "stationStore");
    const int licenceScreen = RoleIndex(data, "licences");
    bh::GameObject* licenceList = nullptr;
    const int products = RoleIndex(data, "productOrdering");
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const TabletScreenInfo& info = screens[i];
        // The tab: its label, an edge along its foot and, third, the marker of the selected tab.
        bh::Button& tab =
            bh::MakeButton(display, "Tab" + info.name, info.title,
                           {kMargin + static_cast<float>(i) * (kTabSize.x + kTabGap), -kMargin}, kTabSize);
        auto& tabRect = *tab.GetComponent<bh::RectTransform>();
        tabRect.anchorMin = tabRect.anchorMax = tabRect.pivot = kTopLeft;
        tab.GetComponent<bh::Image>()->color = kTab;
        bh::Text& tabLabel = *tab.transform().Find("Label")->gameObject().GetComponent<bh::Text>();
        tabLabel.fontSize = 28;  // the longest tab word (German "RECHNUNGEN") at its full size
        tabLabel.SetTerm(info.title);
        Picture(Anchored(tab.gameObject(), "Edge", kBottom, Vec2(0.f), {kTabSize.x, 8.f}), kTabEdge);
        bh::GameObject& marker =
            Anchored(tab.gameObject(), "Selected", kBottom, Vec2(0.f), {kTabSize.x, 14.f});
        Picture(marker, bh::Color::White());
        marker.SetActive(false);
        const int index = static_cast<int>(i);
        tab.AddListener([handler, index] { handler->ShowScreen(index); });
        tablet.HeaderButtons.push_back(&tab);

        bh::GameObject& screen = Inside(display, info.name + "Screen", kMargin, kScreenTop, kMargin, kMargin);
        Plain(Anchored(screen, "Title", kTop, Vec2(0.f),
                       {kTabletSize.x - 2.f * (kBezel + kMargin), kTitleHeight}),
              info.title, 52)
            .SetTerm(info.title);
        if (index == store) BuildStore(s, screen);
        if (index == licenceScreen) licenceList = &screen;
        if (index == products) BuildProductScreen(s, screen);
        screen.SetActive(false);
        tablet.Screens.push_back(&screen);
    }
    BuildLicences(s, licenceList);
    bh::Button& close = bh::MakeButton(display, "CloseTablet", "X", {-kMargin, -kMargin}, kCloseSize,
                                       [handler] { handler->CloseTablet(); });
    auto& closeRect = *close.GetComponent<bh::RectTransform>();
    closeRect.anchorMin = closeRect.anchorMax = closeRect.pivot = kTopRight;
    close.GetComponent<bh::Image>()->color = kTab;
    close.transform().Find("Label")->gameObject().GetComponent<bh::Text>()->fontSize = 44;

    // The HUD's meters on the main canvas would lie over the open tablet.
    if (ui.SatisfySlider) tablet.ObjectsToDisable.push_back(&ui.SatisfySlider->gameObject());
    if (ui.Emoji) tablet.ObjectsToDisable.push_back(&ui.Emoji->gameObject());
    if (ui.TabletButton)
        if (auto* b = ui.TabletButton->GetComponent<bh::Button>())
            b->AddListener([handler] { handler->OpenTablet(); });
    ui.CashTabletScreen = RoleIndex(data, "notEnoughCash");
    return tablet;
}

}  // namespace brass::content
