/*
 * Sells billboards and keeps the venue and the tablet in step with what is stored as bought. A
 * tablet entry opens the purchase panel, whose cash and reward actions both end in one placement
 * step. That step stores the status, raises the customer multiplier and redraws from the stored
 * status. Parallel arrays indexed by billboard number supply the data, so indices are checked
 * against the shortest array.
 */
#include "game/business/MarketingManager.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "game/core/Show.h"
#include "game/progression/TutorialManager.h"
#include "game/services/AdsManagerWrapper.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"

namespace brass {
namespace {
// Billboard 2 is stored under "BillBoardStatus2"; the number here counts from 0.
std::string StatusKey(int b) { return MarketingManager::kStatusKey + std::to_string(b); }
}  // namespace

void MarketingManager::Awake() { instance = this; }

void MarketingManager::OnDestroy() {
    // Clears the pointer only while it still refers to this object, so another manager that has
    // registered since stays reachable.
    if (instance == this) instance = nullptr;
}

void MarketingManager::Start() {
    const std::size_t n = billBoardPrices.size();
    if (TabbillBoardPricesText.size() != n || billBoardAd.size() != n || Tabpurchased.size() != n ||
        TabbillBoardimgs.size() != n || billBoardAdSprites.size() != n)
        bh::Log::Error("the billboards' arrays differ in length; only the first {} billboards are offered",
                       Count());
    updateBillBoards();
}

// With four prices but three sprites this gives 3, so no loop or range check that uses it indexes
// past the end of an array.
std::size_t MarketingManager::Count() const {
    return std::min({billBoardPrices.size(), TabbillBoardPricesText.size(), billBoardAd.size(),
                     Tabpurchased.size(), TabbillBoardimgs.size(), billBoardAdSprites.size()});
}

bool MarketingManager::IsBought(int b) { return bh::StoredInt(StatusKey(b), 0, 0, 1) == 1; }

int MarketingManager::BoughtCount() const {
    int n = 0;
    for (std::size_t b = 0; b < Count(); ++b) n += IsBought(static_cast<int>(b)) ? 1 : 0;
    return n;
}

void MarketingManager::updateBillBoards() {
    // Hides the whole array first, including advertisements beyond Count(); the loop below shows
    // only the bought ones again.
    for (bh::GameObject* ad : billBoardAd) Show(ad, false);
    // The logo the player chose, or none when the content has no logos.
    const UIManager* ui = UIManager::instance;
    const std::string* logo = nullptr;
    if (ui && !ui->logoSprites.empty()) logo = &ui->logoSprites[static_cast<std::size_t>(ui->GymLogo())];
    for (std::size_t i = 0; i < Count(); ++i) {
        const int b = static_cast<int>(i);
        if (TabbillBoardPricesText[i])
            TabbillBoardPricesText[i]->text = fmt::format("{}$", billBoardPrices[i]);
        if (!IsBought(b)) continue;
        bh::GameObject* ad = billBoardAd[i];
        Show(ad, true);
        // The first child carries the logo, through a SpriteRenderer, an Image or both; without a
        // logo or a child the advertisement keeps the picture it has.
        if (ad && logo && ad->transform().childCount() > 0) {
            bh::GameObject& face = ad->transform().GetChild(0)->gameObject();
            if (auto* sprite = face.GetComponent<bh::SpriteRenderer>()) sprite->sprite = *logo;
            if (auto* image = face.GetComponent<bh::Image>()) image->sprite = *logo;
        }
        Show(Tabpurchased[i], true);
        if (TabbillBoardimgs[i]) TabbillBoardimgs[i]->sprite = billBoardAdSprites[i];
    }
}

// The panel's title counts from 1 while the stored key counts from 0: billboard 0 is titled
// "BillBoard1". The actions hold a Ref and test it, because the panel can call them after this
// component is gone.
void MarketingManager::PlaceAd(int b) {
    UIManager* ui = UIManager::instance;
    if (!ui || !InRange(b)) return;
    bh::Ref<MarketingManager> self(this);
    ui->OpenPurchasePanel(
        fmt::format("{}{}", kPanelName, b + 1),
        static_cast<float>(billBoardPrices[static_cast<std::size_t>(b)]),
        [self, b] {
            if (self) self->PayWithCash(b);
        },
        [self, b] {
            if (self) self->PayWithAd(b);
        });
}

void MarketingManager::PayWithCash(int b) {
    GymManager* gm = GymManager::instance;
    UIManager* ui = UIManager::instance;
    if (!gm || !InRange(b)) return;
    // A billboard is rented once: a panel left open on one already bought takes nothing.
    if (IsBought(b)) {
        if (ui) ui->ClosePurchasePanel();
        return;
    }
    const auto price = static_cast<float>(billBoardPrices[static_cast<std::size_t>(b)]);
    // Cash equal to the price is enough: 500 against a price of 500 passes and leaves 0.
    if (gm->Cash() < price) {
        if (ui) StartRoutine(ui->ShowCashError());
        return;
    }
    gm->Cash(gm->Cash() - price, CashFlow::Billboard, std::to_string(b));
    Place(b);
}

void MarketingManager::PayWithAd(int b) {
    if (!InRange(b)) return;
    // Checked before the video starts, so nobody watches one for a billboard already owned. Place
    // checks again when the reward arrives, since the billboard may have been bought in the
    // meantime.
    if (IsBought(b)) {
        if (UIManager* ui = UIManager::instance) ui->ClosePurchasePanel();
        return;
    }
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance;
    if (!ads) return;
    bh::Ref<MarketingManager> self(this);
    ads->ShowRewardedVideo(
        [self, b] {
            if (self) self->Place(b);
        },
        kAdPlacement);
}

void MarketingManager::Place(int b) {
    // A second placement of one billboard adds nothing: the free offer could otherwise be repeated until
    // customers arrive every frame.
    if (IsBought(b)) return;
    GymManager* gm = GymManager::instance;
    // Stored before the redraw below, which reads this status to decide what to show. It also
    // makes the check above stop any later call for the same billboard.
    bh::Prefs::SetInt(StatusKey(b), 1);
    if (gm) {
        // Each first placement adds one to the current value, for example from 2 to 3.
        gm->CustomerMultiplier(gm->CustomerMultiplier() + 1.f);
        bh::Log::Info("AD PLACED {}", gm->CustomerMultiplier());
    }
    updateBillBoards();
    // During the tutorial a billboard placed moves it on, whatever its step.
    if (TutorialManager::Running()) TutorialManager::ContinueLive();
    if (UIManager* ui = UIManager::instance) ui->ClosePurchasePanel();
}

}  // namespace brass
