#pragma once
// The interface component of the gameplay scene: the HUD (cash, clock, day, notices), and the day-end screen
// with the running totals it shows. Other components show, hide and bind its widgets directly.
#include <string>
#include <string_view>

#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brass {

class UIManager : public bh::Component {
public:
    static constexpr const char* kDayKey = "Day";
    static constexpr const char* kCustomersPerDayKey = "CustomersPerDay";
    static constexpr const char* kEarningPerDayKey = "EarningPerDay";
    static constexpr const char* kSpentPerDayKey = "SpentPerDay";
    static constexpr const char* kCustomersPerLevelKey = "CustomersPerLevel";
    static constexpr const char* kEarningPerLevelKey = "EarningPerLevel";
    static constexpr const char* kSatisfactionKey = "Satisfaction";
    static constexpr double kSatisfactionStep = 0.02;

    // Canvases and overlays.
    bh::GameObject* PlayerCanvas = nullptr;  // the player's HUD canvas
    bh::GameObject* MainCanvas = nullptr;
    bh::GameObject* Loading = nullptr;  // the loading overlay; its CanvasGroup fades it
    bh::CanvasGroup* LoadingGroup = nullptr;

    // Cash, notices and markers.
    bh::Text* CashBarText = nullptr;
    bh::Text* CashTransectionText = nullptr;  // the signed change of the last cash write
    bh::GameObject* skipTimeBtn = nullptr;
    bh::GameObject* EndDayBtn = nullptr;
    bh::GameObject* SkipDayScreen = nullptr;  // the morning screen after a night
    bh::Text* clockText = nullptr;
    bh::Text* customerTimingText = nullptr;  // the opening-hours hint
    bh::Text* dayText = nullptr;
    bh::Text* NotificationText = nullptr;  // its parent object is the notification banner
    bh::GameObject* ToolsButton = nullptr;
    bh::GameObject* ChristmasPanel = nullptr;
    bh::Text* ErrorText = nullptr;  // the error message line
    bh::GameObject* HygieneMeter = nullptr;
    bh::Image* GarbageFill = nullptr;  // the hygiene meter's fill
    bh::GameObject* PurchasePanel = nullptr;

    // The player's controls and the first-person camera.
    bh::Camera* FpsCam = nullptr;
    bh::GameObject* FPController = nullptr;  // switched off while a counter view is open
    bh::GameObject* pauseButton = nullptr;
    bh::GameObject* TabletButton = nullptr;
    bh::Joystick* joystick = nullptr;  // the on-screen stick the player walks with

    // Action buttons, shown, hidden and bound by the components that use them.
    bh::GameObject* interactButton = nullptr;
    bh::GameObject* PickupButton = nullptr;
    bh::GameObject* PlaceButton = nullptr;
    bh::GameObject* GarbageButton = nullptr;
    bh::GameObject* LeaveCounter = nullptr;
    bh::GameObject* ZoomButton = nullptr;
    bh::GameObject* UnZoomButton = nullptr;

    // The day-end screen.
    bh::GameObject* DayEndPanel = nullptr;
    bh::Text* DayText = nullptr;
    bh::Text* CustomersText = nullptr;
    bh::Text* EarningsText = nullptr;
    bh::Text* SpentText = nullptr;
    bh::Text* ProfitText = nullptr;
    bh::GameObject* DoubleProfitButton = nullptr;
    bh::GameObject* FreeCashButton = nullptr;
    bh::Button* CloseDayButton = nullptr;  // the screen's close control
    float profitReward = 0.f;              // the last day's profit

    float notificationSeconds = 3.f;   // [real seconds] the banner stays up
    float morningScreenSeconds = 2.f;  // [game seconds] the morning screen stays up

    static inline UIManager* instance = nullptr;

    int Day() const;
    void Day(int value);
    int CustomersPerDay() const;
    void CustomersPerDay(int v);
    float EarningPerDay() const;
    void EarningPerDay(float v);
    float SpentPerDay() const;
    void SpentPerDay(float v);
    int CustomersPerLevel() const;
    void CustomersPerLevel(int v);
    float EarningPerLevel() const;
    void EarningPerLevel(float v);

    void UpdateDay();
    void UpdateCashBar();
    void showNotification(std::string_view msg);
    /// Shows an error line for 2 game seconds; a routine the caller runs on its own component.
    bh::Routine ShowError(std::string error);
    /// Makes `camera` the camera of the main canvas.
    void ChangeCanvasCamera(bh::Camera* camera);
    /// One step of the venue's satisfaction up or down, kept within 0 and 1.
    void CustomerSatisfied();
    void CustomerUnSatisfied();
    float Satisfaction() const;

    /// Prepares the day-end screen, waits `wait` game seconds, then stops the game and opens it.
    bh::Routine ShowDayEndScreen(float wait);
    void CloseDayScreen();
    void NewDay();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    double hideNotificationAt_ = 0.0;  // [real seconds] when the banner hides
};

}  // namespace brass
