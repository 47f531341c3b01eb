/*
 * Turns stock.json into the goods side of the venue: objects in the hall that hold or carry stock,
 * and the tablet cards that order more of it. The two public builders read the file separately;
 * one makes the catalogue, racks, bin, hand-held can and truck, the other the ordering component
 * and its cards. Both take their packages from the same template function, so the truck and the
 * shop work with boxes of one make. Helpers create scene objects and leave plain pointers to them
 * in the game components, while the prefab lambdas run later and so carry copies of the values
 * they need. A product name that is not known is logged and left out, and the build goes on.
 */
#include "content/hud/Stock.h"

#include <string>

#include "content/data/ContentData.h"
#include "content/hud/PanelParts.h"
#include "content/scene/Builders.h"
#include "content/scene/CardPictures.h"
#include "game/business/DeliveryTruck.h"
#include "game/business/Package.h"
#include "game/business/ShopProductItem.h"
#include "game/business/productShopManager.h"
#include "game/counters/ItemsManager.h"
#include "game/counters/RackItem.h"
#include "game/player/PlayerManager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace brass::content {
namespace {

using bh::Vec2;
using bh::Vec3;
using nlohmann::json;

// The product screen, in reference pixels of the 1920x1080 HUD, matching the station store's cards.
constexpr Vec2 kEntrySize{256.f, 248.f};
constexpr Vec2 kEntryGap{20.f, 20.f};
// Six cards and five gaps take 6 * 256 + 5 * 20 = 1636 of the 1920 reference pixels; a wider card,
// a wider gap or a seventh column has to fit the rest.
constexpr int kColumns = 6;
// Height kept free above the grid for the screen's title.
constexpr float kScreenTitle = 80.f;
const bh::Color kCard{0.26f, 0.29f, 0.37f, 1.f};
const bh::Color kPriceTag{0.96f, 0.62f, 0.14f, 1.f};
// At 0.72 alpha a little over a quarter of the card's own colours still show through.
const bh::Color kLockCover{0.f, 0.f, 0.f, 0.72f};
const bh::Color kLockedPicture{0.8f, 0.8f, 0.8f, 1.f};

// Matching is exact and case-sensitive; a name that matches none of the three, a misspelt one
// included, gives a cube without a log line.
bh::MeshRenderer::Mesh MeshNamed(const std::string& name) {
    using M = bh::MeshRenderer::Mesh;
    if (name == "Cylinder") return M::Cylinder;
    if (name == "Sphere") return M::Sphere;
    if (name == "Capsule") return M::Capsule;
    return M::Cube;
}

// Turns a name into the enumerator whose value is the name's index, so a name table must list its
// names in enumerator order, starting at 0 and without gaps. When nothing matches, `out` keeps the
// value it had.
template <class E, std::size_t N>
bool Parse(const std::array<std::string_view, N>& names, const std::string& name, E& out) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

// The table's own entry for `none` is refused too, so true means a real product. In that one case
// `out` has already been set to `none` although the result is false.
bool ItemNamed(const std::string& name, StoreItem& out) {
    return Parse(enum_names::kStoreItem, name, out) && out != StoreItem::none;
}

/// One unit standing on a rack: its model stands on the slot point.
bh::Prefab UnitTemplate(const json& d) {
    // Everything is read from the JSON now and captured by value: the lambda may run long after
    // the document that `d` belongs to has gone.
    const std::string name = Str(d, "item", "Unit");
    const Vec3 size = V3(At(d, "size"), Vec3(0.1f, 0.2f, 0.1f));
    const bh::MeshRenderer::Mesh mesh = MeshNamed(Str(d, "mesh", "Cube"));
    auto paint = Paint(name + "Unit", Html(At(d, "color"), bh::Color::White()));
    const std::string model = Str(d, "model");
    return bh::Prefab{name, [=](bh::GameObject& root) {
                          // The model is centred on its position, so it is raised by half its
                          // height to rest on the slot: a unit 0.2 high gets its centre at 0.1.
                          bh::GameObject& unit = Solid(root.scene(), "Model", &root.transform(),
                                                       {0.f, size.y * 0.5f, 0.f}, size, paint, mesh);
                          unit.GetComponent<bh::MeshRenderer>()->model = model;
                      }};
}

ItemsManager& BuildCatalogue(bh::Scene& s, const json& data) {
    auto& catalogue = s.CreateObject("ItemsManager").AddComponent<ItemsManager>();
    for (const auto& d : At(data, "products")) {
        ItemsData entry;
        // Skipping here leaves a gap in nothing: the entry joins the list only at the end of the
        // loop body, once it is complete.
        if (!ItemNamed(Str(d, "item"), entry.item)) {
            bh::Log::Error("the catalogue has an unknown product \"{}\"; left out", Str(d, "item"));
            continue;
        }
        entry.Name = Str(d, "Name", std::string(Name(entry.item)));
        entry.MarketPrice = Num(d, "MarketPrice", 0.f);
        entry.icon = Str(d, "icon");
        entry.Prefab = UnitTemplate(d);
        // Its card in the product store shows it as it stands on the rack.
        if (!entry.icon.empty() && !Str(d, "model").empty())
            ShowOnCards(s, entry.icon,
                        {Str(d, "model"), V3(At(d, "size"), Vec3(0.1f, 0.2f, 0.1f)),
                         Html(At(d, "color"), bh::Color::White())});
        // The move empties `entry`, so whatever needs its fields, such as the card picture above,
        // has to come before this line.
        catalogue.Items.push_back(std::move(entry));
    }
    return catalogue;
}

// Builds a rack from its own placement `d` and the `look` shared by all racks, with the rack's
// origin on the floor and its open front towards local +z.
RackItem& BuildRack(bh::Scene& s, bh::Transform& root, const json& d, const json& look) {
    const Vec3 size = V3(At(look, "size"), Vec3(1.3f, 1.6f, 0.5f));
    // At least one column, since the slot spacing below divides by this number.
    const int columns = std::max(1, Num(look, "columns", 4));
    const Vec3 at = V3(At(d, "position"));
    const float yaw = Num(d, "yaw", 0.f);
    const std::string name = Str(d, "name", "Rack");
    // The floor under a rack is kept free whether it is shown or not, so nobody stands there when it is.
    bh::GameObject& footprint = s.CreateObject(name + "Footprint", &root);
    // The footprint is a sibling of the rack, not its child. Hiding the rack at the end would
    // otherwise take the obstacle out along with it.
    footprint.transform().position(at);
    footprint.transform().eulerAngles({0.f, yaw, 0.f});
    auto& block = footprint.AddComponent<bh::NavMeshSource>();
    block.kind = bh::NavMeshSource::Kind::Obstacle;
    block.center = {0.f, size.y * 0.5f, 0.f};
    block.size = size;

    bh::GameObject& o = s.CreateObject(name, &root);
    o.transform().position(at);
    o.transform().eulerAngles({0.f, yaw, 0.f});
    o.tag = "Rack";
    o.layer = InteractableLayer();
    auto& box = o.AddComponent<bh::BoxCollider>();
    box.size = size;
    box.center = {0.f, size.y * 0.5f, 0.f};
    auto frame = Paint("RackFrame", Html(At(look, "frameColor"), bh::Color::Gray()));
    auto shelf = Paint("RackShelf", Html(At(look, "shelfColor"), bh::Color::Gray()));
    constexpr float kBoard = 0.04f;
    // The back board's outer face is flush with the rack's depth: for a depth of 0.5 its centre
    // lies at -0.25 + 0.02 = -0.23.
    Solid(s, "Back", &o.transform(), {0.f, size.y * 0.5f, -size.z * 0.5f + kBoard * 0.5f},
          {size.x, size.y, kBoard}, frame);
    for (float side : {-1.f, 1.f})
        Solid(s, "Side", &o.transform(), {side * (size.x - kBoard) * 0.5f, size.y * 0.5f, 0.f},
              {kBoard, size.y, size.z}, frame);
    auto& rack = o.AddComponent<RackItem>();
    rack.rackId = Num(d, "rackId", 0);
    rack.Purchased = Flag(d, "bought", false);
    // Slots fill shelf by shelf from the bottom, left to right as the player faces the rack.
    const float inner = size.x - 2.f * kBoard;
    // Runs on across the shelves, so slot names stay unique within the rack and follow the order
    // of `slots`.
    int k = 0;
    for (const auto& h : At(look, "shelfHeights")) {
        // An entry that is not a number counts as height 0: it still gets a board and a full row
        // of slots, at floor level.
        const float height = h.is_number() ? h.get<float>() : 0.f;
        // The height names the top of the board, where units stand, so the board's centre lies
        // half a thickness below it.
        Solid(s, "Shelf", &o.transform(), {0.f, height - kBoard * 0.5f, 0.f}, {inner, kBoard, size.z}, shelf);
        for (int c = 0; c < columns; ++c) {
            bh::GameObject& slot = s.CreateObject("Slot" + std::to_string(k++), &o.transform());
            // Centres each slot in its share of the inner width. With the fallback width of 1.3
            // the inside is 1.22, and four columns give x = -0.4575, -0.1525, 0.1525 and 0.4575.
            const float x = inner * ((static_cast<float>(c) + 0.5f) / static_cast<float>(columns) - 0.5f);
            // The sign is turned because the player looks at the front from +z, towards the back
            // board, and has the rack's +x on the left.
            slot.transform().localPosition({-x, height, 0.05f});
            rack.slots.push_back(&slot.transform());
        }
    }
    // Too few slots is only a warning; the rack is still built and returned. Capacity follows from
    // the layout's columns and shelf heights, so change those to cure it.
    if (rack.Capacity() < RackItem::kMaxUnits)
        bh::Log::Warning("rack {} has {} slots; it holds fewer than {} units", rack.rackId, rack.slots.size(),
                         RackItem::kMaxUnits);
    // Hidden only after all its parts exist. A hidden rack is still returned, so it is in the
    // lists with the others and can be shown later.
    o.SetActive(Flag(d, "shown", true));
    return rack;
}

void BuildBin(bh::Scene& s, const json& d) {
    bh::GameObject& bin =
        Solid(s, "GarbageBin", nullptr, V3(At(d, "position")) + Vec3(0.f, 0.f, 0.f),
              V3(At(d, "size"), Vec3(0.55f, 0.85f, 0.55f)),
              Paint("GarbageBin", Html(At(d, "color"), bh::Color::Gray())), bh::MeshRenderer::Mesh::Cylinder);
    // Solid places its centre: lift it onto the floor.
    bh::Vec3 p = bin.transform().position();
    // The bin has no parent, so its local scale is also its world scale. A scale of 0.85 lifts the
    // centre by 0.425.
    p.y += bin.transform().localScale().y * 0.5f;
    bin.transform().position(p);
    bin.tag = "Garbage";
    bin.layer = InteractableLayer();
    bin.AddComponent<bh::BoxCollider>();
    bin.AddComponent<bh::NavMeshSource>().kind = bh::NavMeshSource::Kind::Obstacle;
}

// The can and the flight point hang under `eye`, so their positions are offsets from the player's
// view and they turn with it.
void BuildHands(bh::Scene& s, const json& data, PlayerManager& hands, bh::Transform& eye) {
    const json& can = At(data, "garbageCan");
    bh::GameObject& holder = s.CreateObject("GarbageCan", &eye);
    holder.transform().localPosition(V3(At(can, "position"), Vec3(0.35f, -0.5f, 0.55f)));
    bh::GameObject& model = Solid(
        s, "Can", &holder.transform(), Vec3(0.f), V3(At(can, "size"), Vec3(0.16f, 0.2f, 0.16f)),
        Paint("GarbageCan", Html(At(can, "color"), bh::Color::Gray())), bh::MeshRenderer::Mesh::Cylinder);
    // The can is carried in front of the view, and this keeps it from throwing a shadow into the
    // hall.
    model.GetComponent<bh::MeshRenderer>()->castShadows = false;
    // Starts out of sight; `hands` gets the holder rather than the model, so switching the holder
    // shows or hides both.
    holder.SetActive(false);
    hands.GarbageCan = &holder;
    bh::GameObject& point = s.CreateObject("Garbagepoint", &eye);
    point.transform().localPosition(V3(At(data, "garbagePoint"), Vec3(0.f, 0.3f, 1.f)));
    hands.Garbagepoint = &point.transform();
}

// As with the rack units, the values are read once and copied into the lambda. The root is the
// box's centre, not its foot, so whoever places a package has to allow for half its height.
bh::Prefab PackageTemplate(const json& d) {
    const Vec3 size = V3(At(d, "size"), Vec3(0.5f, 0.32f, 0.4f));
    const float mass = Num(d, "mass", 2.f);
    const float labelHeight = Num(d, "labelHeight", 0.3f);
    const int fontSize = Num(d, "fontSize", 28);
    const bh::Color labelColor = Html(At(d, "labelColor"), bh::Color::White());
    auto box = Paint("Package", Html(At(d, "color"), bh::Color::Gray()));
    auto lid = Paint("PackageLid", Html(At(d, "lidColor"), bh::Color::Gray()));
    return bh::Prefab{"Package", [=](bh::GameObject& root) {
                          bh::Scene& s = root.scene();
                          root.tag = "Package";
                          root.layer = InteractableLayer();
                          root.AddComponent<bh::BoxCollider>().size = size;
                          auto& body = root.AddComponent<bh::Rigidbody>();
                          body.mass = mass;
                          // A package lands and slides upright: a tumbling box brings the last bit of each
                          // build's sine and cosine into where it comes to rest, and a seed must give the
                          // same hall on every build.
                          body.freezeRotation = true;
                          Solid(s, "Box", &root.transform(), Vec3(0.f), size, box);
                          // The lid is 0.02 thick and raised by 0.01, so it lies on the box's top
                          // face, and it is 2% wider so that its edge stands out. The collider
                          // keeps to the box and leaves the lid out.
                          Solid(s, "Lid", &root.transform(), {0.f, size.y * 0.5f + 0.01f, 0.f},
                                {size.x * 1.02f, 0.02f, size.z * 1.02f}, lid);
                          auto& p = root.AddComponent<Package>();
                          p.animator = &root.AddComponent<bh::Animator>();
                          // Heights count from the top of the box. The lambda holds references,
                          // which is sound because it is called only within this build.
                          const auto label = [&](const char* name, float up) {
                              bh::GameObject& o = s.CreateObject(name, &root.transform());
                              o.transform().localPosition({0.f, size.y * 0.5f + up, 0.f});
                              auto& t = o.AddComponent<bh::Text>();
                              t.fontSize = fontSize;
                              t.color = labelColor;
                              return &t;
                          };
                          // With the fallback sizes the name floats at 0.16 + 0.3 = 0.46 above the
                          // centre and the quantity at 0.16 + 0.15 = 0.31, so the quantity reads
                          // as the lower line.
                          p.NameText = label("NameText", labelHeight);
                          p.QuantityText = label("QuantityText", labelHeight * 0.5f);
                      }};
}

void BuildTruck(bh::Scene& s, const json& d, const bh::Prefab& package) {
    bh::GameObject& o = s.CreateObject("DeliveryTruck");
    o.transform().position(V3(At(d, "position")));
    const Vec3 size = V3(At(d, "size"), Vec3(2.4f, 2.6f, 5.5f));
    Solid(s, "Body", &o.transform(), {0.f, size.y * 0.5f, 0.f}, size,
          Paint("Truck", Html(At(d, "color"), bh::Color::White())));
    auto& truck = o.AddComponent<DeliveryTruck>();
    truck.package = package;
    truck.packageParent = nullptr;
    bh::GameObject& effect = s.CreateObject("TruckParticles", &o.transform());
    // The particles are off until something switches this object on through `truck.particles`.
    effect.SetActive(false);
    truck.particles = &effect;
}

bh::Text& Line(bh::GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, std::string text,
               int fontSize) {
    bh::GameObject& o = parts::Anchored(parent, name, anchor, pos, size);
    auto& t = o.AddComponent<bh::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = bh::Color::White();
    return t;
}

/// One entry card: the card is the order button; name, icon, unit price, the pack price tag, the lock.
void BuildEntry(bh::GameObject& grid, const json& d, const json& products, productShopManager& shop) {
    StoreItem item{};
    // Checked before any object is made, so an unknown product leaves no empty card in the grid.
    if (!ItemNamed(Str(d, "item"), item)) {
        bh::Log::Error("the product screen has an unknown product \"{}\"; left out", Str(d, "item"));
        return;
    }
    LicensesPrefs licence{};
    if (!Parse(enum_names::kLicensesPrefs, Str(d, "licenceReq"), licence)) {
        bh::Log::Error("product entry \"{}\" names an unknown licence; it needs the shop licence",
                       Str(d, "item"));
        // Unlike an unknown product, an unknown licence keeps the card, but behind a licence
        // rather than free to order.
        licence = LicensesPrefs::ShopLicense;
    }
    const Vec2 top{0.5f, 1.f}, bottom{0.5f, 0.f};
    // The entry's object name is the purchase panel's title.
    bh::GameObject& card = bh::MakeUiObject(grid, Str(d, "title", std::string(Name(item))), Vec2(0.5f),
                                            Vec2(0.5f), Vec2(0.f), kEntrySize);
    card.AddComponent<bh::Image>().color = kCard;
    auto& entry = card.AddComponent<ShopProductItem>();
    entry.ItemType = item;
    entry.licenceReq = licence;
    entry.Quantity = Num(d, "Quantity", 12);
    entry.Button = &card.AddComponent<bh::Button>();
    Line(card, "Title", top, {0.f, -10.f}, {240.f, 40.f}, Str(d, "title", std::string(Name(item))), 28);
    // The icon comes from the product list, not from the entry, so card and catalogue show the
    // same picture. If a product is listed twice the last one wins, and without a match the name
    // stays empty.
    std::string iconName;
    for (const auto& p : products)
        if (Str(p, "item") == Str(d, "item")) iconName = Str(p, "icon");
    bh::GameObject& icon = parts::Anchored(card, "icon", top, {0.f, -54.f}, {90.f, 90.f});
    auto& picture = icon.AddComponent<bh::Image>();
    picture.sprite = iconName;
    // The pictures laid over the card are not raycast targets, so a press on them goes to the
    // card's own image, where the button is.
    picture.raycastTarget = false;
    entry.sellingPrice = &Line(card, "sellingPrice", top, {0.f, -148.f}, {240.f, 34.f}, "", 28);
    bh::GameObject& buy = parts::Anchored(card, "BuyButton", bottom, {0.f, 10.f}, {200.f, 56.f});
    auto& tag = buy.AddComponent<bh::Image>();
    tag.color = kPriceTag;
    tag.raycastTarget = false;
    entry.packprice = &Line(buy, "packprice", Vec2(0.5f), Vec2(0.f), {200.f, 56.f}, "", 34);
    entry.BuyButton = &buy;
    // Made after the card's other parts so that it is drawn over them.
    bh::GameObject& lock = parts::Filling(card, "Lock");
    auto& cover = lock.AddComponent<bh::Image>();
    cover.color = kLockCover;
    cover.raycastTarget = false;
    // Locked, the card still shows the product, dimmed, with the padlock beside it.
    bh::GameObject& dimmed = parts::Anchored(lock, "LockedIcon", top, {0.f, -54.f}, {90.f, 90.f});
    // It has the same anchor, offset and size as the card's icon and so covers it exactly; the
    // light grey tint is what dims it.
    auto& dimmedImage = dimmed.AddComponent<bh::Image>();
    dimmedImage.sprite = iconName;
    dimmedImage.color = kLockedPicture;
    dimmedImage.raycastTarget = false;
    bh::GameObject& padlock = parts::Anchored(lock, "LockIcon", top, {-86.f, -64.f}, {56.f, 56.f});
    auto& padlockImage = padlock.AddComponent<bh::Image>();
    padlockImage.sprite = "icon/lock";
    padlockImage.raycastTarget = false;
    Line(lock, "LockText", bottom, {0.f, 10.f}, {240.f, 60.f}, std::string(Name(licence)), 22);
    // Cards are built unlocked in looks; the lock shows only once it is activated through
    // `entry.Lock`.
    lock.SetActive(false);
    entry.Lock = &lock;
    // Cards enter the list in the order of the data, which is also their order in the grid.
    shop.items.push_back(&entry);
}

}  // namespace

std::vector<RackItem*> BuildStock(bh::Scene& s, PlayerManager& hands, bh::Transform& eye) {
    const json data = LoadJson("stock.json");
    ItemsManager& catalogue = BuildCatalogue(s, data);
    bh::GameObject& root = s.CreateObject(kRacksRoot);
    std::vector<RackItem*> racks;
    for (const auto& d : At(data, "racks"))
        racks.push_back(&BuildRack(s, root.transform(), d, At(data, "rack")));
    // A second list of the same pointers; the scene objects own the racks, so neither list may
    // delete them.
    catalogue.racks = racks;
    BuildBin(s, At(data, "bin"));
    BuildHands(s, data, hands, eye);
    BuildTruck(s, At(data, "truck"), PackageTemplate(At(data, "package")));
    return racks;
}

// Reads the data for itself and takes nothing from BuildStock, not even the package template,
// which is built anew here.
void BuildProductScreen(bh::Scene& s, bh::GameObject& screen) {
    const json data = LoadJson("stock.json");
    auto& shop = s.CreateObject("productShopManager").AddComponent<productShopManager>();
    shop.package = PackageTemplate(At(data, "package"));
    const json& spawn = At(data, "PackageSpawn");
    bh::GameObject& point = s.CreateObject("PackageSpawn");
    point.transform().position(V3(At(spawn, "position"), Vec3(0.f, 0.3f, 0.f)));
    point.transform().eulerAngles({0.f, Num(spawn, "yaw", 0.f), 0.f});
    shop.PackageSpawn = &point.transform();
    bh::GameObject& grid =
        bh::MakeUiObject(screen, "ProductGrid", {0.f, 1.f}, {1.f, 1.f}, {0.f, -kScreenTitle}, Vec2(0.f));
    // The anchors stretch the grid across the screen's top edge, and the top pivot makes it grow
    // downwards from 80 pixels below that edge.
    grid.GetComponent<bh::RectTransform>()->pivot = {0.5f, 1.f};
    auto& layout = grid.AddComponent<bh::GridLayoutGroup>();
    layout.cellSize = kEntrySize;
    layout.spacing = kEntryGap;
    // The seventh card starts the second row, 248 + 20 = 268 pixels below the first.
    layout.columns = kColumns;
    for (const auto& d : At(data, "entries")) BuildEntry(grid, d, At(data, "products"), shop);
}

}  // namespace brass::content
