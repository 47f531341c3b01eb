#pragma once
// The interface component of the gameplay scene: the HUD (cash, clock, day, satisfaction, notices), the
// shared purchase panel, the sprint offer, and the day-end and level-up screens with the running totals they
// show. Other components show, hide and bind its widgets directly.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/FirstPersonController.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace brass {

class GymMachine;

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
    int CashTabletScreen = -1;  // the tablet screen the not-enough-cash notice turns to; none below 0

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
    bh::GameObject* BroomButton = nullptr;  // the tools' hold-to-work buttons
    bh::GameObject* SprayButton = nullptr;
    bh::GameObject* RepairButton = nullptr;
    bh::GameObject* LeaveCounter = nullptr;
    bh::GameObject* LeaveShopCounter = nullptr;  // the store counter's view: leave it
    bh::GameObject* DiscardCustomer = nullptr;   // the store counter's view: send the front customer on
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

    // Notices and markers.
    bh::GameObject* NotEnoughCashError = nullptr;
    bh::GameObject* UnPaidBill = nullptr;
    bh::GameObject* UnPaidBillTab = nullptr;
    bh::GameObject* DoubleXPBadge = nullptr;
    bh::GameObject* DropButton = nullptr;
    bh::FirstPersonController* movementController = nullptr;  // its walking speed is the sprint's

    // The sprint offer.
    bh::Button* SprintButton = nullptr;
    bh::Image* SprintTimer = nullptr;  // the remaining sprint time
    bh::GameObject* SprintPanel = nullptr;
    float sprintSeconds = 180.f;  // [game seconds] a sprint lasts
    float sprintSpeed = 8.f;      // [m/s]
    float walkSpeed = 4.f;        // [m/s] after a sprint

    // The purchase panel.
    bh::Text* Price = nullptr;
    bh::Text* nameText = nullptr;
    GymMachine* tempMach = nullptr;  // the station the panel offers, if any
    bh::Button* PurchaseBtn = nullptr;
    bh::Button* UnlockWithADBtn = nullptr;
    bh::Button* FreeCashBtn = nullptr;

    // Satisfaction.
    bh::Slider* SatisfySlider = nullptr;
    bh::Image* Emoji = nullptr;
    std::array<std::string, 3> emojis{};  // unhappy, neutral, happy
    std::string tempEmoji;                // the face to show when the bounce ends

    // Panels opened from the HUD.
    bh::GameObject* ChristmasButton = nullptr;
    bh::GameObject* ChristmasButtonShine = nullptr;
    bh::GameObject* DailyRewardPanel = nullptr;
    bh::GameObject* DailyMissionPanel = nullptr;
    bh::GameObject* AchievementsPanel = nullptr;

    // The level-up screen.
    bh::GameObject* levelUpPanel = nullptr;
    bh::Text* LevelText = nullptr;
    bh::Text* LevelEarningsText = nullptr;
    bh::Text* LevelCustomersText = nullptr;
    bh::Text* LicencesText = nullptr;
    std::vector<std::string> LicencesMsgs;  // what each level unlocks, "-" marking line breaks
    bh::Button* CloseLevelButton = nullptr;
    bh::GameObject* RateUsPanel = nullptr;

    float notificationSeconds = 3.f;   // [real seconds] the banner stays up
    float transactionSeconds = 2.f;    // [game seconds] the signed change of a cash write stays up
    float morningScreenSeconds = 2.f;  // [real seconds] the morning screen stays up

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
    /// Shows an error line for 2 game seconds; a routine the caller runs on its own component. The line is
    /// hidden by this component's own timer, so it goes whatever happens to the caller.
    bh::Routine ShowError(std::string error);
    /// Shows the signed change of the last cash write (written by the venue manager) for a while.
    void ShowTransaction();
    /// Makes `camera` the camera of the main canvas.
    void ChangeCanvasCamera(bh::Camera* camera);
    /// One step of the venue's satisfaction up or down, kept within 0 and 1.
    void CustomerSatisfied();
    void CustomerUnSatisfied();
    float Satisfaction() const;
    void UpdateSatisfaction();

    /// The not-enough-cash notice for 1 game second; a routine the caller runs, hidden by this component's
    /// own timer.
    bh::Routine ShowCashError();
    void OpenPurchasePanel(std::string_view name, float price, std::function<void()> PurchaseFunc,
                           std::function<void()> VideoAdFunc);
    void OpenPurchasePanel(GymMachine& machine);
    void ClosePurchasePanel();
    void BuyRack();
    void UnlockWithAd();
    void GiveCashWithAd();

    void ShowSprintAdPanel();
    void CloseSprintAdPanel();
    void SprintAd();

    void SetChristmasPanel(bool status);
    void openDailyReward();
    void openDailyMissions(bool status);
    void openAchievements(bool status);

    /// Prepares the day-end screen, waits `wait` game seconds, then stops the game and opens it.
    bh::Routine ShowDayEndScreen(float wait);
    void CloseDayScreen();
    void NewDay();
    void GiveCashAD();
    void DoubleProfitAD();
    void skipTimeAD();
    /// Prepares the level-up screen, waits 3 game seconds, then stops the game and opens it.
    bh::Routine ShowLevelUpScreen();
    void CloseLevelUpScreen();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Hides `notice` `seconds` of game time from now, on this component's timer.
    void HideLater(bh::GameObject& notice, float seconds);
    /// Shows `notice` until `seconds` after its latest showing, on game time or on real time.
    void ShowUntilLater(bh::GameObject& notice, float seconds, bool realTime);
    std::map<const bh::GameObject*, double> shownUntil_;  // [seconds] of each notice shown through it
    void Sprint();
    void ShowMorningScreen();
    void Bounce();
    bh::Tween bounce_;        // the face's running bounce
    bh::Vec3 faceSize_{1.f};  // the face's own size, which every bounce starts from and ends at
    bool faceSizeKnown_ = false;
    bh::Routine StartUp();
};

}  // namespace brass
