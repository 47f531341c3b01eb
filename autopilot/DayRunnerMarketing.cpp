// The scripted player's marketing: at a calm moment before the doors open, once the stations are seen to, it
// opens the tablet, turns to the marketing screen, taps the first billboard not rented yet that the cash
// pays for with a reserve left over, pays on the purchase panel as a person would, and closes the tablet.
// The rest of the runner is in DayRunner.cpp.
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "autopilot/DayRunner.h"
#include "content/data/ContentData.h"
#include "content/hud/Tablet.h"
#include "content/scene/Builders.h"
#include "game/business/MarketingManager.h"
#include "game/business/TabletHandler.h"
#include "game/core/Show.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace brass::content {
namespace {
// [game seconds] a trip to the tablet that has not ended by then is given up, the tablet closed
constexpr float kMarketingGiveUp = 20.f;

}  // namespace

int DayRunner::BillboardToBuy() {
    MarketingManager* marketing = MarketingManager::instance;
    GymManager* gm = GymManager::instance;
    if (!marketing || !gm) return -1;
    if (billboardReserve_ < 0.f)
        billboardReserve_ = std::max(0.f, Num(LoadJson("runner.json"), "billboardReserve", 0.f));
    for (std::size_t b = 0; b < marketing->Count(); ++b) {
        if (MarketingManager::IsBought(static_cast<int>(b))) continue;
        // The billboards are rented in their order: a dearer one waits for the one before it.
        const auto price = static_cast<float>(marketing->billBoardPrices[b]);
        return gm->Cash() - price >= billboardReserve_ ? static_cast<int>(b) : -1;
    }
    return -1;
}

bool DayRunner::BuyBillboards() {
    TabletHandler* tablet = TabletHandler::Instance;
    UIManager* ui = UIManager::instance;
    MarketingManager* marketing = MarketingManager::instance;
    if (!tablet || !tablet->Tablet || !marketing) return false;
    if (!marketing_) {
        if (marketedOnDay_ == ui->Day() || !CalmMoment() || BillboardToBuy() < 0) return false;
        if (marketingScreen_ < 0) marketingScreen_ = TabletScreenFor("marketing");
        if (marketingScreen_ < 0 || static_cast<std::size_t>(marketingScreen_) >= tablet->Screens.size())
            return false;
        marketing_ = true;
        marketedOnDay_ = ui->Day();
        marketingFrames_ = 0;
    }
    const bool givenUp = ++marketingFrames_ > static_cast<long>(kMarketingGiveUp / bh::Engine::kFixedDt);
    const int want = givenUp ? -1 : BillboardToBuy();
    bh::Transform* close = tablet->Tablet->transform().Find("Display/CloseTablet");
    if (const std::optional<bool> step = ToTheTablet(want >= 0, marketing_)) return *step;
    if (Shown(ui->PurchasePanel)) {
        // The panel names the billboard it rents: pay when it is the one wanted, else back out.
        const std::string name = fmt::format("{}{}", MarketingManager::kPanelName, want + 1);
        if (want >= 0 && ui->nameText && ui->nameText->text == name && ui->PurchaseBtn)
            hands_->Tap(&ui->PurchaseBtn->gameObject());
        else if (bh::Transform* cancel = ui->PurchasePanel->transform().Find("ClosePurchasePanel"))
            hands_->Tap(&cancel->gameObject());
        return true;
    }
    if (want < 0) {
        if (close) hands_->Tap(&close->gameObject());
        return true;
    }
    const auto screen = static_cast<std::size_t>(marketingScreen_);
    if (!tablet->Screens[screen]->activeSelf()) {
        if (screen < tablet->HeaderButtons.size() && tablet->HeaderButtons[screen])
            hands_->Tap(&tablet->HeaderButtons[screen]->gameObject());
        return true;
    }
    // The entry is the card that carries the billboard's price label.
    if (static_cast<std::size_t>(want) < marketing->TabbillBoardPricesText.size())
        if (bh::Text* price = marketing->TabbillBoardPricesText[static_cast<std::size_t>(want)])
            if (bh::Transform* tag = price->transform().parent())
                if (bh::Transform* card = tag->parent()) hands_->Tap(&card->gameObject());
    return true;
}

}  // namespace brass::content
