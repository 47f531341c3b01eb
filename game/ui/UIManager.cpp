#include "game/ui/UIManager.h"

#include <fmt/format.h>

#include "game/core/Formats.h"
#include "game/core/Pending.h"
#include "game/core/Show.h"
#include "game/venue/BBInitializer.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/render/Color.h"
#include "platform/scene/Time.h"
#include "platform/storage/Store.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace brass {
namespace {
constexpr float kMorningTime = 8.5f;  // [hours] a new day starts here, half an hour before opening
constexpr float kHintLead = 0.5f;     // [hours] the opening-hours hint hides this long before opening
constexpr float kLoadingOverlaySeconds = 0.5f;  // [real seconds] after start-up
constexpr float kErrorSeconds = 2.f;            // [game seconds] an error line stays up
}  // namespace

int UIManager::Day() const { return bh::Prefs::GetInt(kDayKey, 1); }
void UIManager::Day(int value) {
    bh::Prefs::SetInt(kDayKey, value);
    UpdateDay();
}
int UIManager::CustomersPerDay() const { return bh::Prefs::GetInt(kCustomersPerDayKey, 0); }
void UIManager::CustomersPerDay(int v) { bh::Prefs::SetInt(kCustomersPerDayKey, v); }
float UIManager::EarningPerDay() const { return bh::Prefs::GetFloat(kEarningPerDayKey, 0.f); }
void UIManager::EarningPerDay(float v) { bh::Prefs::SetFloat(kEarningPerDayKey, v); }
float UIManager::SpentPerDay() const { return bh::Prefs::GetFloat(kSpentPerDayKey, 0.f); }
void UIManager::SpentPerDay(float v) { bh::Prefs::SetFloat(kSpentPerDayKey, v); }
int UIManager::CustomersPerLevel() const { return bh::Prefs::GetInt(kCustomersPerLevelKey, 0); }
void UIManager::CustomersPerLevel(int v) { bh::Prefs::SetInt(kCustomersPerLevelKey, v); }
float UIManager::EarningPerLevel() const { return bh::Prefs::GetFloat(kEarningPerLevelKey, 0.f); }
void UIManager::EarningPerLevel(float v) { bh::Prefs::SetFloat(kEarningPerLevelKey, v); }

void UIManager::Awake() {
    Show(Loading, true);
    instance = this;
}

void UIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIManager::Start() {
    UpdateCashBar();
    UpdateDay();
    if (customerTimingText && GymManager::instance) {
        customerTimingText->text =
            fmt::format("\t\t\t     ({}:00AM - {}:00PM)", GymManager::instance->ShopOpenTime,
                        GymManager::instance->ShopCloseTime - 12);
    }
    if (CloseDayButton) {
        CloseDayButton->RemoveAllListeners();
        CloseDayButton->AddListener([this] { CloseDayScreen(); });
    }
    // The overlay covers the first frames of the scene, then gets out of the way.
    bh::Ref<bh::GameObject> overlay(Loading);
    StartRoutine([](bh::Ref<bh::GameObject> o) -> bh::Routine {
        co_await bh::WaitForSecondsRealtime(kLoadingOverlaySeconds);
        if (o) o->SetActive(false);
    }(overlay));
}

void UIManager::Update() {
    if (!customerTimingText || !GymManager::instance || !TimeManager::instance) return;
    const float t = TimeManager::instance->TimeOfDay();
    const float open = static_cast<float>(GymManager::instance->ShopOpenTime);
    const float close = static_cast<float>(GymManager::instance->ShopCloseTime);
    const bool show = t < open - kHintLead || t >= close;
    if (customerTimingText->gameObject().activeSelf() != show)
        customerTimingText->gameObject().SetActive(show);
}

void UIManager::UpdateDay() {
    if (dayText) dayText->text = fmt::format("Day {} :", Day());
}

void UIManager::UpdateCashBar() {
    if (CashBarText && GymManager::instance) CashBarText->text = FormatMoney(GymManager::instance->Cash());
}

void UIManager::showNotification(std::string_view msg) {
    if (!NotificationText) return;
    NotificationText->text = std::string(msg);
    bh::Transform* banner = NotificationText->transform().parent();
    bh::GameObject& shown = banner ? banner->gameObject() : NotificationText->gameObject();
    shown.SetActive(true);
    pending::PlaySound("levelUp");
    // The banner hides itself a few seconds after the last notice.
    bh::Ref<bh::GameObject> ref(shown);
    StartRoutine([](bh::Ref<bh::GameObject> o, float seconds, UIManager* self) -> bh::Routine {
        self->hideNotificationAt_ = bh::Time::unscaledTime() + static_cast<double>(seconds);
        co_await bh::WaitUntil([self] { return bh::Time::unscaledTime() >= self->hideNotificationAt_; });
        if (o) o->SetActive(false);
    }(ref, notificationSeconds, this));
}

bh::Routine UIManager::ShowError(std::string error) {
    bh::Ref<bh::Text> line(ErrorText);
    if (!line) co_return;
    line->text = error;
    line->gameObject().SetActive(true);
    pending::PlaySound("error");
    co_await bh::WaitForSeconds(kErrorSeconds);
    if (line) line->gameObject().SetActive(false);
}

void UIManager::ChangeCanvasCamera(bh::Camera* camera) {
    if (!MainCanvas) return;
    if (auto* canvas = MainCanvas->GetComponent<bh::Canvas>()) canvas->worldCamera = camera;
}

float UIManager::Satisfaction() const { return bh::Prefs::GetFloat(kSatisfactionKey, 0.f); }

void UIManager::CustomerSatisfied() {
    const double s = std::clamp(static_cast<double>(Satisfaction()) + kSatisfactionStep, 0.0, 1.0);
    bh::Prefs::SetFloat(kSatisfactionKey, static_cast<float>(s));
    pending::PlaySound("happy");
}

void UIManager::CustomerUnSatisfied() {
    const double s = std::clamp(static_cast<double>(Satisfaction()) - kSatisfactionStep, 0.0, 1.0);
    bh::Prefs::SetFloat(kSatisfactionKey, static_cast<float>(s));
}

bh::Routine UIManager::ShowDayEndScreen(float wait) {
    if (DayText) DayText->text = FormatTwoDigits(Day());
    if (CustomersText) CustomersText->text = fmt::format("{}", CustomersPerDay());
    if (EarningsText) EarningsText->text = FormatMoney(EarningPerDay()) + "$";
    if (SpentText) SpentText->text = FormatMoney(SpentPerDay()) + "$";
    const float p = EarningPerDay() - SpentPerDay();
    if (ProfitText) {
        ProfitText->color = bh::Color::FromHtml(p < 0.f ? "#FF4440" : "#53FF60");
        ProfitText->text = (p < 0.f ? "" : "+") + FormatMoney(p) + "$";
    }
    profitReward = p;
    Show(DoubleProfitButton, p > 0.f);
    Show(FreeCashButton, p <= 0.f);
    CustomersPerDay(0);
    EarningPerDay(0.f);
    SpentPerDay(0.f);
    co_await bh::WaitForSeconds(wait);
    bh::Time::timeScale(0.f);
    Show(DayEndPanel, true);
}

void UIManager::CloseDayScreen() {
    bh::Time::timeScale(1.f);
    Show(DayEndPanel, false);
    if (BBInitializer::DayEnd != 1) return;
    if (TimeManager::instance) TimeManager::instance->IsDayCycleOn = true;
    Show(EndDayBtn, false);
    NewDay();
    if (TimeManager::instance) {
        TimeManager::instance->ResetEvents();
        TimeManager::instance->TimeOfDay(kMorningTime);
    }
    Show(SkipDayScreen, true);
    // The morning screen closes itself after a moment.
    bh::Ref<bh::GameObject> screen(SkipDayScreen);
    Invoke("HideSkipDayScreen", morningScreenSeconds, [screen] {
        if (screen) screen->SetActive(false);
    });
}

void UIManager::NewDay() {
    Day(Day() + 1);
    pending::GenerateBill(Day() - 1);
    UpdateDay();
}

}  // namespace brass
