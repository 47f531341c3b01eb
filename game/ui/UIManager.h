#pragma once
// The interface component of the gameplay scene: the HUD (cash, clock, day, satisfaction, notices), the
// shared purchase panel, the sprint offer, and the day-end and level-up screens with the running totals they
// show. Other components show, hide and bind its widgets directly.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/FirstPersonController.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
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
    // The player's settings and the venue's look.
    static constexpr const char* kGymNameKey = "GymName";
    static constexpr const char* kDefaultGymName = "ARCADE";
    static constexpr const char* kLogoKey = "Logo";
    static constexpr const char* kFrameRateKey = "FrameRate";
    static constexpr int kDefaultFrameRate = 2;
    static constexpr int kLargestFrameRateStep = 3;  // the last step of the frame-rate setting
    static constexpr const char* kShadowsKey = "Shadows";
    static constexpr const char* kCamSensitivityKey = "CamSensitivity";
    static constexpr float kDefaultCamSensitivity = 15.f;
    static constexpr const char* kFloorKey = "Floor";
    static constexpr const char* kRoofKey = "Roof";
    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kMainMenuScene = "MainMenu";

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

    // Pause, settings and links.
    bh::GameObject* PausePanel = nullptr;     // the pause screen
    bh::CanvasGroup* PauseGroup = nullptr;    // its opacity group
    bh::GameObject* SettingsPanel = nullptr;  // the settings screen, opened from the pause screen
    bh::GameObject* PauseMenu = nullptr;      // the pause screen's own buttons, put away under the settings
    bh::Text* versionText = nullptr;
    std::string versionName;  // the application's version text
    bh::Slider* FrameRateSlider = nullptr;
    bh::Slider* ShadowsSlider = nullptr;
    bh::Slider* CamSensSlider = nullptr;
    /// [controller degrees per look unit] the look controller turns by the stored sensitivity times this.
    float lookSensitivityScale = 0.01f;
    float pauseFadeSeconds = 0.3f;  // [real seconds]

    // The venue's name and logo.
    bh::GameObject* ChangePanel = nullptr;        // the name-and-logo panel
    bh::GameObject* RenameCam = nullptr;          // carries the camera that frames the venue's sign
    bh::InputField* nameField = nullptr;          // the name entry of the panel
    std::vector<bh::GameObject*> logoSelections;  // the selected-logo markers, one per logo
    bh::Image* gymLogoImg = nullptr;              // the logo on the sign
    bh::SpriteRenderer* gymLogoSign = nullptr;    // the same logo drawn on the sign in the hall
    bh::Text* gymNameText = nullptr;              // the name on the sign
    std::vector<std::string> logoSprites;         // the logos (the billboards show them too)

    // Walls, floor and roof.
    bh::GameObject* CustomizationPanel = nullptr;
    bh::GameObject* WallCam = nullptr;  // carries the camera that frames the walls
    bh::GameObject* CustomDoneBtn = nullptr;
    bh::GameObject* ChangeColorPanel = nullptr;
    bh::ColorPicker* FCP = nullptr;  // reports the chosen colour to changeWallColor
    std::shared_ptr<bh::Material> WallMat;
    bh::Image* FloorImage = nullptr;  // the floor style's preview
    std::vector<std::string> FloorSprites;
    bh::Renderer* FloorMat = nullptr;                      // the floor's renderer
    std::vector<std::shared_ptr<bh::Material>> FloorMats;  // the floor styles, as many as FloorSprites
    int FloorIndex = 0;  // the current floor style; its design-time value is the default
    std::vector<std::string> RoofSprites;
    bh::Renderer* RoofMat = nullptr;
    bh::Image* RoofImage = nullptr;
    std::vector<std::shared_ptr<bh::Material>> RoofMats;
    int RoofIndex = 0;

    // The language panel.
    bh::GameObject* LanguagePanel = nullptr;
    std::vector<bh::GameObject*> Toggle;  // the selected-language markers, one per language of the table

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

    // The word before the day's number on the day label, a translation term.
    static constexpr const char* kDayWord = "Day";
    void UpdateDay();
    void UpdateCashBar();
    void showNotification(std::string_view msg);
    /// The same banner without its sound, for a notice repeated while its cause lasts.
    void holdNotification(std::string_view msg);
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

    /// Pauses: the pause screen fades in on real time, the HUD hides and game time stands still.
    void PauseGame();
    /// Resumes with the time scale that was in force when the pause began (0 under a day-end screen).
    void ResumeGame();
    /// The pause screen is up.
    bool IsPaused() const { return paused_; }
    /// Leaves for the main menu; a game without that scene stays paused and says so.
    void MainMenu();
    void SetSettingsPanel(bool status);
    /// Applies the stored frame-rate, shadows and sensitivity settings and the version text.
    void SetUpSetting();
    void SetFrameRate(float i);
    void SetShadows(float i);
    void SetCamSensitivity(float i);

    std::string GymName() const;
    void GymName(std::string_view name);
    /// The stored logo, kept within the logos there are.
    int GymLogo() const;
    void GymLogo(int i);
    void SetRenamePanel(bool status);
    void changeName(std::string_view name);
    void selectLogo(int i);

    void SetCustomizationPanel(bool status);
    void SetWallColorPanel(bool status);
    void changeWallColor(bh::Color color);
    void ToggleFloor(bool left);
    void ToggleRoof(bool left);
    void UpdateFloorMaterial();
    void UpdateRoofMaterial();

    void SetLanguagePanel(bool status);
    /// Brings the player's HUD (`PlayerCanvas`, the pause button) back: now, or under the pause when the game
    /// resumes.
    void ShowPlayerHud();
    /// A view that took the place of play (the rename or customisation view) has closed without the
    /// tablet opening: the HUD comes back, the tablet's share of it too.
    void BringBackHud();
    void UpdateLanguageToggle(int i);
    /// Chooses the language at position `i` of the translation table, keeps it and shows every text in it.
    void SelectLanguage(int i);
    /// Writes again the texts made of a translated word and a number (the day, the level), after a change
    /// of language.
    void RewriteWordedTexts();
    /// Hands `link` to the device's browser; only http and https links open.
    void OpenURL(std::string_view link);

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
    /// The stored language, or the translation service's default when none is kept; shown at start.
    void ApplyStoredLanguage();
    /// Closes the tablet, when it is open, under a panel that replaces the first-person view.
    void CloseTabletUnder(bh::GameObject* panel);
    bool paused_ = false;
    float scaleBeforePause_ = 1.f;
    bool hudBeforePause_ = true;
    bool languageBeforePause_ = false;  // the language panel was up when the pause opened
    bh::Tween pauseFade_;
    int floorDesignIndex_ = 0;  // the design-time styles, the defaults of the stored ones
    int roofDesignIndex_ = 0;
};

}  // namespace brass
