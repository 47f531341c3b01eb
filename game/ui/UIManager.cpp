#include "game/ui/UIManager.h"

#include <fmt/format.h>

#include "game/business/BillsHandler.h"
#include "game/business/TabletHandler.h"
#include "game/core/Formats.h"
#include "game/core/Show.h"
#include "game/customers/GymMachine.h"
#include "game/player/PlayerManager.h"
#include "game/progression/DailyMissionsManager.h"
#include "game/progression/TutorialManager.h"
#include "game/services/AdsManagerWrapper.h"
#include "game/ui/SfxManager.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "game/venue/TimeManager.h"
#include "platform/render/Color.h"
#include "platform/scene/Time.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <limits>

namespace brass {
namespace {
constexpr float kMorningTime = 8.5f;  // [hours] a new day starts here, half an hour before opening
constexpr float kHintLead = 0.5f;     // [hours] the opening-hours hint hides this long before opening
constexpr float kLoadingOverlaySeconds = 0.5f;  // [real seconds] after start-up
constexpr float kErrorSeconds = 2.f;            // [game seconds] an error line stays up
constexpr float kCashErrorSeconds = 1.f;        // [game seconds] the not-enough-cash notice stays up
constexpr float kBadgeDelay = 5.f;              // [game seconds] twice over before the double-XP badge shows
constexpr float kBounceGrowth = 0.2f;           // the face swells by this on every axis
constexpr float kBounceSeconds = 1.f;           // [game seconds] each way
constexpr float kFreeCash = 50.f;               // the purchase panel's free-cash offer
constexpr float kDayEndCash = 100.f;            // the day-end screen's free-cash offer
constexpr float kNewDayAfter = 20.f;            // [hours] skipping the night after this counts a new day
constexpr float kLevelUpDelay = 3.f;            // [game seconds] before the level-up screen opens

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr float kFloatMax = std::numeric_limits<float>::max();

/// [seconds] the clock a notice's time runs on.
double NoticeClock(bool realTime) { return realTime ? bh::Time::unscaledTime() : bh::Time::time(); }
}  // namespace

// A game with no stored day is on day 1.
int UIManager::Day() const { return bh::StoredInt(kDayKey, 1, 1, kIntMax); }
void UIManager::Day(int value) {
    // Stored before the refresh, because UpdateDay reads the number back from the store.
    bh::Prefs::SetInt(kDayKey, value);
    UpdateDay();
}
// The day and level totals have no copy in memory: a getter reads the store and a setter replaces
// the whole value, so adding to one means reading it, adding and setting it. A total never stored
// counts as 0.
int UIManager::CustomersPerDay() const { return bh::StoredInt(kCustomersPerDayKey, 0, 0, kIntMax); }
void UIManager::CustomersPerDay(int v) { bh::Prefs::SetInt(kCustomersPerDayKey, v); }
float UIManager::EarningPerDay() const { return bh::StoredFloat(kEarningPerDayKey, 0.f, 0.f, kFloatMax); }
void UIManager::EarningPerDay(float v) { bh::Prefs::SetFloat(kEarningPerDayKey, v); }
float UIManager::SpentPerDay() const { return bh::StoredFloat(kSpentPerDayKey, 0.f, 0.f, kFloatMax); }
void UIManager::SpentPerDay(float v) { bh::Prefs::SetFloat(kSpentPerDayKey, v); }
int UIManager::CustomersPerLevel() const { return bh::StoredInt(kCustomersPerLevelKey, 0, 0, kIntMax); }
void UIManager::CustomersPerLevel(int v) { bh::Prefs::SetInt(kCustomersPerLevelKey, v); }
float UIManager::EarningPerLevel() const { return bh::StoredFloat(kEarningPerLevelKey, 0.f, 0.f, kFloatMax); }
void UIManager::EarningPerLevel(float v) { bh::Prefs::SetFloat(kEarningPerLevelKey, v); }

void UIManager::Awake() {
    Show(Loading, true);
    floorDesignIndex_ = FloorIndex;
    roofDesignIndex_ = RoofIndex;
    instance = this;
}

void UIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIManager::Start() { StartRoutine(StartUp()); }

bh::Routine UIManager::StartUp() {
    UpdateCashBar();
    SetUpSetting();
    ApplyStoredLanguage();
    UpdateDay();
    changeName(GymName());
    selectLogo(GymLogo());
    UpdateFloorMaterial();
    UpdateRoofMaterial();
    UpdateSatisfaction();
    if (DropButton)
        if (auto* b = DropButton->GetComponent<bh::Button>())
            b->AddListener([] {
                if (PlayerManager::instance) PlayerManager::instance->DropPackage();
            });
    if (customerTimingText && GymManager::instance) {
        customerTimingText->text =
            fmt::format("\t\t\t     ({}:00AM - {}:00PM)", GymManager::instance->ShopOpenTime,
                        GymManager::instance->ShopCloseTime - 12);
    }
    // The screens' own controls.
    if (CloseDayButton) CloseDayButton->AddListener([this] { CloseDayScreen(); });
    if (CloseLevelButton) CloseLevelButton->AddListener([this] { CloseLevelUpScreen(); });
    if (DoubleProfitButton)
        if (auto* b = DoubleProfitButton->GetComponent<bh::Button>())
            b->AddListener([this] { DoubleProfitAD(); });
    if (FreeCashButton)
        if (auto* b = FreeCashButton->GetComponent<bh::Button>()) b->AddListener([this] { GiveCashAD(); });
    if (skipTimeBtn)
        if (auto* b = skipTimeBtn->GetComponent<bh::Button>()) b->AddListener([this] { skipTimeAD(); });
    if (FreeCashBtn) FreeCashBtn->AddListener([this] { GiveCashWithAd(); });
    if (SprintButton) SprintButton->AddListener([this] { ShowSprintAdPanel(); });
    // The overlay covers the first frames of the scene, then gets out of the way.
    bh::Ref<bh::GameObject> overlay(Loading);
    StartRoutine([](bh::Ref<bh::GameObject> o) -> bh::Routine {
        co_await bh::WaitForSecondsRealtime(kLoadingOverlaySeconds);
        if (o) o->SetActive(false);
    }(overlay));
    co_await bh::WaitForSeconds(kBadgeDelay);
    co_await bh::WaitForSeconds(kBadgeDelay);
    Show(DoubleXPBadge, true);
}

void UIManager::Update() {
    if (!customerTimingText || !GymManager::instance || !TimeManager::instance) return;
    const float t = TimeManager::instance->TimeOfDay();
    const float open = static_cast<float>(GymManager::instance->ShopOpenTime);
    const float close = static_cast<float>(GymManager::instance->ShopCloseTime);
    // With opening at 9 and closing at 22 the hint shows before 8.5 and from 22 on; at exactly 8.5
    // it is already hidden.
    const bool show = t < open - kHintLead || t >= close;
    // Touches the object only when the state changes, not in every frame.
    if (customerTimingText->gameObject().activeSelf() != show)
        customerTimingText->gameObject().SetActive(show);
}

void UIManager::UpdateDay() {
    // "Day 3 :" in English; the word goes through the translation table.
    if (dayText)
        dayText->text = fmt::format("{} {} :", bh::Text::Translate(kDayWord).value_or(kDayWord), Day());
}

void UIManager::UpdateCashBar() {
    if (CashBarText && GymManager::instance) CashBarText->text = FormatMoney(GymManager::instance->Cash());
}

void UIManager::showNotification(std::string_view msg) {
    if (!NotificationText) return;
    SfxManager::PlayEffect(&SfxManager::levelUp);
    holdNotification(msg);
}

void UIManager::holdNotification(std::string_view msg) {
    if (!NotificationText) return;
    NotificationText->text = std::string(msg);
    bh::Transform* banner = NotificationText->transform().parent();
    bh::GameObject& shown = banner ? banner->gameObject() : NotificationText->gameObject();
    // The banner hides itself a few seconds after the last notice.
    ShowUntilLater(shown, notificationSeconds, /*realTime=*/true);
}

void UIManager::ShowTransaction() {
    if (CashTransectionText) ShowUntilLater(CashTransectionText->gameObject(), transactionSeconds, false);
}

bh::Routine UIManager::ShowError(std::string error) {
    if (!ErrorText) co_return;
    ErrorText->text = error;
    ErrorText->gameObject().SetActive(true);
    SfxManager::PlayEffect(&SfxManager::error);
    // Each message hides the shared line at its own end, on this component's timer.
    HideLater(ErrorText->gameObject(), kErrorSeconds);
}

// Every call starts a timer of its own and none cancels another: with two seconds each, notices
// raised at 0 and 1.5 are both hidden at 2. ShowUntilLater is the variant in which a repeated
// notice moves the end.
void UIManager::HideLater(bh::GameObject& notice, float seconds) {
    StartRoutine([](bh::Ref<bh::GameObject> o, float wait) -> bh::Routine {
        co_await bh::WaitForSeconds(wait);
        if (o) o->SetActive(false);
    }(bh::Ref<bh::GameObject>(notice), seconds));
}

// All routines started for one notice watch the same entry in shownUntil_, so a repeated call
// moves the end for the earlier ones too. A three-second notice raised at 0 and again at 2 stays
// until 5. The entry does not record its clock, so a given notice must use the same `realTime` in
// every call.
void UIManager::ShowUntilLater(bh::GameObject& notice, float seconds, bool realTime) {
    notice.SetActive(true);
    shownUntil_[&notice] = NoticeClock(realTime) + static_cast<double>(seconds);
    StartRoutine([](UIManager* self, bh::Ref<bh::GameObject> o, bool real) -> bh::Routine {
        // Only a key for the lookup and never followed as a pointer; the loop checks the reference
        // first, so it ends once the notice is destroyed.
        const bh::GameObject* key = o.get();
        while (o && NoticeClock(real) < self->shownUntil_[key]) co_await bh::NextFrame();
        if (o) o->SetActive(false);
    }(this, bh::Ref<bh::GameObject>(notice), realTime));
}

void UIManager::ChangeCanvasCamera(bh::Camera* camera) {
    if (!MainCanvas) return;
    if (auto* canvas = MainCanvas->GetComponent<bh::Canvas>()) canvas->worldCamera = camera;
}

float UIManager::Satisfaction() const { return bh::StoredFloat(kSatisfactionKey, 0.f, 0.f, 1.f); }

void UIManager::CustomerSatisfied() {
    const double s = std::clamp(static_cast<double>(Satisfaction()) + kSatisfactionStep, 0.0, 1.0);
    bh::Prefs::SetFloat(kSatisfactionKey, static_cast<float>(s));
    if (Emoji) Emoji->sprite = emojis[2];
    SfxManager::PlayEffect(&SfxManager::happy);
    UpdateSatisfaction();
}

void UIManager::CustomerUnSatisfied() {
    const double s = std::clamp(static_cast<double>(Satisfaction()) - kSatisfactionStep, 0.0, 1.0);
    bh::Prefs::SetFloat(kSatisfactionKey, static_cast<float>(s));
    if (Emoji) Emoji->sprite = emojis[0];
    UpdateSatisfaction();
}

void UIManager::UpdateSatisfaction() {
    if (SatisfySlider) SatisfySlider->value(Satisfaction());
    // Compared in double precision: a stored 0.7 lies just below 0.7 and still counts as below it.
    const double v =
        SatisfySlider ? static_cast<double>(SatisfySlider->value()) : static_cast<double>(Satisfaction());
    // Only chosen here and shown when the bounce is over. The limits are below 0.3, below 0.7 and
    // the rest; a stored 0.3 lies just above 0.3 in double precision and so already gets the
    // middle face.
    tempEmoji = v < 0.3 ? emojis[0] : (v < 0.7 ? emojis[1] : emojis[2]);
    Bounce();
}

void UIManager::Bounce() {
    if (!Emoji) return;
    bh::Transform& face = Emoji->transform();
    // Measured once, before the first bounce: a later reading could catch the face half swollen
    // and make that its normal size.
    if (!faceSizeKnown_) {
        faceSize_ = face.localScale();
        faceSizeKnown_ = true;
    }
    // A new bounce replaces the running one and starts from the face's own size, so quick steps never
    // leave the face bigger than it was.
    if (bounce_.valid()) bounce_.Kill();
    face.localScale(faceSize_);
    // Two loops of a second each, out and back, put the mood face on two seconds after the bounce
    // began. A face of size 1 aims for 1.2 and returns to 1.
    bh::Ref<bh::Image> ref(Emoji);
    // Swells and settles back once, then shows the face for the new mood.
    bounce_ = bh::Tweens::Scale(face, faceSize_ + bh::Vec3(kBounceGrowth), kBounceSeconds)
                  .SetEase(bh::Ease::OutBack)
                  .SetLoops(2, bh::LoopType::Yoyo)
                  .OnComplete([this, ref] {
                      // tempEmoji is read on completion, not when the bounce starts, so the latest
                      // mood is shown.
                      if (ref) ref->sprite = tempEmoji;
                  });
}

bh::Routine UIManager::ShowCashError() {
    Show(NotEnoughCashError, true);
    Show(PurchasePanel, false);
    if (TabletHandler::Instance) TabletHandler::Instance->ShowScreen(CashTabletScreen);
    SfxManager::PlayEffect(&SfxManager::error);
    if (NotEnoughCashError) HideLater(*NotEnoughCashError, kCashErrorSeconds);
    co_return;
}

void UIManager::OpenPurchasePanel(std::string_view name, float price, std::function<void()> PurchaseFunc,
                                  std::function<void()> VideoAdFunc) {
    if (PurchaseBtn) {
        PurchaseBtn->RemoveAllListeners();
        PurchaseBtn->AddListener(std::move(PurchaseFunc));
    }
    const bool withAd = BBInitializer::PurchaseWithAd == 1;
    if (FreeCashBtn) Show(&FreeCashBtn->gameObject(), !withAd);
    if (UnlockWithADBtn) Show(&UnlockWithADBtn->gameObject(), withAd);
    if (VideoAdFunc) {
        if (UnlockWithADBtn) {
            UnlockWithADBtn->RemoveAllListeners();
            UnlockWithADBtn->AddListener(std::move(VideoAdFunc));
        }
    } else {
        // No reward offer for this purchase: the free-cash offer stands in, whatever the setting.
        if (FreeCashBtn) Show(&FreeCashBtn->gameObject(), true);
        if (UnlockWithADBtn) Show(&UnlockWithADBtn->gameObject(), false);
    }
    Show(PurchasePanel, true);
    if (Price) Price->text = FormatMoney(price);
    if (nameText) {
        nameText->SetTerm({});  // a name the caller gives is shown as it is
        nameText->text = std::string(name);
    }
    Show(PlayerCanvas, false);
}

void UIManager::OpenPurchasePanel(GymMachine& machine) {
    tempMach = &machine;
    Show(PurchasePanel, true);
    if (Price) Price->text = FormatMoney(machine.PurchasePrice);
    if (nameText) {
        // The station's name, in the player's language.
        nameText->text = std::string(Name(machine.type));
        nameText->SetTerm(nameText->text);
    }
    const bool withAd = BBInitializer::PurchaseWithAd == 1;
    if (FreeCashBtn) Show(&FreeCashBtn->gameObject(), !withAd);
    if (UnlockWithADBtn) Show(&UnlockWithADBtn->gameObject(), withAd);
    if (PurchaseBtn) {
        PurchaseBtn->RemoveAllListeners();
        PurchaseBtn->AddListener([this] { BuyRack(); });
    }
    if (FreeCashBtn) {
        FreeCashBtn->RemoveAllListeners();
        FreeCashBtn->AddListener([this] { GiveCashWithAd(); });
    }
    if (UnlockWithADBtn) {
        UnlockWithADBtn->RemoveAllListeners();
        UnlockWithADBtn->AddListener([this] { UnlockWithAd(); });
    }
}

void UIManager::ClosePurchasePanel() {
    // With no station remembered, a tap that still reaches BuyRack or UnlockWithAd ends at their
    // first check.
    tempMach = nullptr;
    Show(PurchasePanel, false);
}

void UIManager::BuyRack() {
    GymManager* gm = GymManager::instance;
    if (!tempMach || !gm) return;
    // A station is paid for once: a panel left open on one already bought takes nothing.
    if (tempMach->isPurchased) {
        ClosePurchasePanel();
        return;
    }
    if (gm->Cash() >= tempMach->PurchasePrice) {
        gm->Cash(gm->Cash() - tempMach->PurchasePrice, CashFlow::Station, GymMachine::PurchaseKey(*tempMach));
        tempMach->Purchase();
        ClosePurchasePanel();
        if (LevelUpManager* levels = LevelUpManager::instance) levels->AddXp(BBInitializer::TaskReward);
        SfxManager::PlayEffect(&SfxManager::points);
    } else {
        StartRoutine(ShowCashError());
    }
}

void UIManager::UnlockWithAd() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance;
    if (!ads || !ads->IsRewardedVideoAvailable() || !tempMach) return;
    if (tempMach->isPurchased) {
        ClosePurchasePanel();
        return;
    }
    // Copied out of tempMach, so the reward still knows its station whether it runs before or
    // after the panel is closed.
    GymMachine* station = tempMach;
    ads->ShowRewardedVideo([station] { station->Purchase(); }, station->purchasedPref);
    ClosePurchasePanel();
}

void UIManager::GiveCashWithAd() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance;
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    ads->ShowRewardedVideo(
        [] {
            if (GymManager* gm = GymManager::instance)
                gm->Cash(gm->Cash() + kFreeCash, CashFlow::Reward, "free cash");
        },
        "FreeCash");
}

void UIManager::ShowSprintAdPanel() { Show(SprintPanel, true); }
void UIManager::CloseSprintAdPanel() { Show(SprintPanel, false); }

void UIManager::SprintAd() {
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance)
        ads->ShowRewardedVideo([this] { Sprint(); }, "Sprint");
}

void UIManager::Sprint() {
    if (movementController) movementController->walkSpeed = sprintSpeed;
    // Blocks a second sprint while one is running, since the end of the first would cut it short.
    if (SprintButton) SprintButton->interactable = false;
    Show(SprintPanel, false);
    if (!SprintTimer) return;
    SprintTimer->gameObject().SetActive(true);
    SprintTimer->fillAmount = 1.f;
    // The shrinking image is also the sprint's clock: its completion restores the speed and the
    // button. Linear easing makes the fill equal to the time left, so three quarters remain after
    // a quarter of sprintSeconds.
    bh::Tweens::FillAmount(*SprintTimer, 0.f, sprintSeconds).SetEase(bh::Ease::Linear).OnComplete([this] {
        if (SprintTimer) SprintTimer->gameObject().SetActive(false);
        if (movementController) movementController->walkSpeed = walkSpeed;
        if (SprintButton) SprintButton->interactable = true;
    });
}

void UIManager::SetChristmasPanel(bool status) { Show(ChristmasPanel, status); }
void UIManager::openDailyReward() { Show(DailyRewardPanel, true); }
void UIManager::openDailyMissions(bool status) { Show(DailyMissionPanel, status); }
void UIManager::openAchievements(bool status) { Show(AchievementsPanel, status); }

bh::Routine UIManager::ShowDayEndScreen(float wait) {
    if (DayText) DayText->text = FormatTwoDigits(Day());
    if (CustomersText) CustomersText->text = fmt::format("{}", CustomersPerDay());
    if (EarningsText) EarningsText->text = FormatMoney(EarningPerDay()) + "$";
    if (SpentText) SpentText->text = FormatMoney(SpentPerDay()) + "$";
    // Earnings of 120 and spending of 150 give -30, shown in the loss colour with no plus sign. A
    // result of exactly 0 takes the profit colour and a plus, but gets the free-cash offer below.
    const float p = EarningPerDay() - SpentPerDay();
    if (ProfitText) {
        ProfitText->color = bh::Color::FromHtml(p < 0.f ? "#FF4440" : "#53FF60");
        ProfitText->text = (p < 0.f ? "" : "+") + FormatMoney(p) + "$";
    }
    // Kept for DoubleProfitAD. That offer appears only for a result above 0, so its button never
    // pays out a loss.
    profitReward = p;
    Show(DoubleProfitButton, p > 0.f);
    Show(FreeCashButton, p <= 0.f);
    // The totals stay until the screen is closed, so a restart with the screen open shows the same day.
    co_await bh::WaitForSeconds(wait);
    // Must follow the wait: that runs on game time and would never end if time were already
    // stopped.
    bh::Time::timeScale(0.f);
    Show(DayEndPanel, true);
}

void UIManager::CloseDayScreen() {
    // Game time has to run again in every mode, so this comes before the early return for mode 0.
    bh::Time::timeScale(1.f);
    Show(DayEndPanel, false);
    // The day is over: its totals start again, and a restart will not show its closing again.
    CustomersPerDay(0);
    EarningPerDay(0.f);
    SpentPerDay(0.f);
    if (GymManager::instance) GymManager::instance->DaySummaryClosed();
    // Every mode but the self-running one (0) stopped the clock at closing: the next day starts here.
    if (BBInitializer::DayEnd == 0) return;
    if (TimeManager::instance) TimeManager::instance->IsDayCycleOn = true;
    Show(EndDayBtn, false);
    // Counts the new day while the clock still stands at the old day's end; only afterwards is it
    // set to the morning.
    NewDay();
    if (TimeManager::instance) {
        TimeManager::instance->ResetEvents();
        TimeManager::instance->TimeOfDay(kMorningTime);
    }
    ShowMorningScreen();
}

void UIManager::GiveCashAD() {
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance)
        ads->ShowRewardedVideo(
            [] {
                if (GymManager* gm = GymManager::instance)
                    gm->Cash(gm->Cash() + kDayEndCash, CashFlow::Reward, "day end cash");
            },
            "DayEnd");
    CloseDayScreen();
}

void UIManager::DoubleProfitAD() {
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance) {
        const float profit = profitReward;
        ads->ShowRewardedVideo(
            [profit] {
                if (GymManager* gm = GymManager::instance)
                    gm->Cash(gm->Cash() + profit, CashFlow::Reward, "double profit");
            },
            "DoubleProfit");
    }
    CloseDayScreen();
}

void UIManager::skipTimeAD() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance;
    if (!ads) return;
    ads->ShowRewardedVideo(
        [this] {
            TimeManager* tm = TimeManager::instance;
            // Skipping at 22 passes midnight and so counts a day here; at 2 in the morning
            // midnight is already behind and none is added. Exactly 20 adds none either.
            if (tm && tm->TimeOfDay() > kNewDayAfter) NewDay();
            Show(skipTimeBtn, false);
            if (tm) {
                tm->ResetEvents();
                tm->TimeOfDay(kMorningTime);
            }
            ShowMorningScreen();
        },
        "SkipNight");
}

bh::Routine UIManager::ShowLevelUpScreen() {
    const int level = LevelUpManager::instance ? LevelUpManager::instance->Level() : 0;
    if (LevelText) {
        const std::string number = " " + FormatTwoDigits(bh::SaturatedAdd(level, 1));
        LevelText->text = LevelUpManager::kLevelCapsWord + number;
        LevelText->SetTerm(LevelUpManager::kLevelCapsWord, number);
    }
    if (LevelCustomersText) LevelCustomersText->text = fmt::format("{}", CustomersPerLevel());
    if (LevelEarningsText) LevelEarningsText->text = FormatMoney(EarningPerLevel()) + "$";
    if (LicencesText) {
        if (level < 0 || static_cast<std::size_t>(level) >= LicencesMsgs.size()) {
            LicencesText->text = "Coming Soon...";
        } else {
            std::string msg = LicencesMsgs[static_cast<std::size_t>(level)];
            std::replace(msg.begin(), msg.end(), '-', '\n');
            LicencesText->text = msg;
        }
    }
    CustomersPerLevel(0);
    EarningPerLevel(0.f);
    bh::Ref<bh::GameObject> panel(levelUpPanel);
    co_await bh::WaitForSeconds(kLevelUpDelay);
    if (panel) panel->SetActive(true);
    bh::Time::timeScale(0.f);
}

void UIManager::CloseLevelUpScreen() {
    bh::Time::timeScale(1.f);
    Show(levelUpPanel, false);
    const int level = LevelUpManager::instance ? LevelUpManager::instance->Level() : 0;
    // After the first level-up: ask for a rating, and teach the licences (both wait for the end of the
    // tutorial when it runs).
    if (level == 1) {
        if (TutorialManager* tutorial = TutorialManager::instance)
            tutorial->FirstLevelUpClosed();
        else
            Show(RateUsPanel, true);
    }
}

void UIManager::ShowMorningScreen() {
    Show(SkipDayScreen, true);
    // The morning screen closes itself after a moment of real time: a level-up that stops the game under it
    // must not keep it up, with the level-up's answer out of reach beneath it.
    bh::Ref<bh::GameObject> screen(SkipDayScreen);
    StartRoutine([](bh::Ref<bh::GameObject> s, float seconds) -> bh::Routine {
        co_await bh::WaitForSecondsRealtime(seconds);
        if (s) s->SetActive(false);
    }(screen, morningScreenSeconds));
}

void UIManager::NewDay() {
    // The count stops at the largest day rather than wrapping to a negative one.
    Day(bh::SaturatedAdd(Day(), 1));
    if (BillsHandler::instance) BillsHandler::instance->GenerateBill(Day() - 1);
    UpdateDay();
}

}  // namespace brass
