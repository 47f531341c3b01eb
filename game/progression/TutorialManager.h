#pragma once
// The first day's guide: a step machine on `step`. Every Continue() carries out the current step's actions
// (the table in TutorialManager.cpp) and moves `step` on; the parts of the game whose actions complete a
// step call Continue() themselves. Each step shows its instruction in the objective banner, points at its
// target with pointers and hands, and turns the player towards it. After the first level-up a shorter guide
// (the licence tutorial, on `LicenceStep`) shows how to buy a licence.
//
// The tutorial runs while GymManager::IsTutorial is set (the setting ShowTutorial is 1 and the stored
// "MartTutorial" is 0). It never takes a real game over: a save with progress is marked as past the
// tutorial when the guide wakes, and only a save without progress gets the guide's cash and experience.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "platform/base/Math.h"
#include "platform/input/FirstPersonController.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace brass {

class GymMachine;

class TutorialManager : public bh::Component {
public:
    static constexpr const char* kMartTutorialKey = "MartTutorial";
    /// Set while a save is inside the tutorial, so a restart knows the cash and experience it holds are the
    /// tutorial's own and starts the tutorial again instead of taking the save for a real game.
    static constexpr const char* kTutorialRunningKey = "TutorialRunning";

    // The steps other parts of the game test, by the value at which the tutorial waits for them.
    static constexpr int kStepLanguage = -1;        // the language panel closing
    static constexpr int kStepWalk = 2;             // the walking lesson: the first drag of the joystick
    static constexpr int kStepBuyVenue = 3;         // the interact button on the for-sale board
    static constexpr int kStepRename = 4;           // the rename panel closing
    static constexpr int kStepOpenDoors = 5;        // the interact button on the door
    static constexpr int kStepTrash = 6;            // the third piece of garbage thrown away
    static constexpr int kStepOpenCounter = 16;     // the membership counter opened
    static constexpr int kStepTablet = 19;          // the tablet button
    static constexpr int kStepStoreEntry = 21;      // the tutorial's entry of the station store
    static constexpr int kStepBuyStation = 22;      // the station bought
    static constexpr int kLastStep = 22;            // its actions end the tutorial
    static constexpr int kTrashPieces = 3;          // garbage thrown away that completes the garbage step
    static constexpr float kWalkLessonDelay = 2.f;  // [game seconds] after the first drag
    /// The licence the licence lesson has the player buy ("Purchase Machines lvl 2 License").
    static constexpr LicensesPrefs kLessonLicence = LicensesPrefs::MachinesLvl2License;

    // Tunable values.
    float rotationSpeed = 5.f;   // [1/s] fraction of the remaining turn made per second
    float stopThreshold = 1.f;   // [degrees] a turn stops below this angle
    float startCash = 10000.f;   // the new player's cash; the venue's price is taken from it at step 3
    float venuePrice = 10000.f;  // paid at the for-sale board
    float stepGrant = 100.f;     // added at steps 9, 12 and 15
    float startGarbage = 0.35f;  // the hygiene meter the new venue starts with
    float startHour = 9.f;       // [hours] the clock stands here during the tutorial
    float bannerSlide = 600.f;   // [canvas pixels] the banner slides in from and out to this local X

    // Design-time objects the steps switch (display objects unless noted).
    bh::GameObject* DoorLeft = nullptr;
    bh::GameObject* DoorRight = nullptr;
    bh::GameObject* OpenSign = nullptr;
    bh::GameObject* CloseSign = nullptr;
    bh::GameObject* ForSaleBoard = nullptr;  // named "GymForSale": the interact button on it buys the venue
    bh::GameObject* SaleBoardPointer = nullptr;
    bh::GameObject* DoorPointer = nullptr;
    bh::GameObject* CounterPointer = nullptr;
    bh::GameObject* GarbagePointer = nullptr;
    bh::GameObject* GarbageOutline = nullptr;
    // Hands pointing at buttons.
    bh::GameObject* interactFinger = nullptr;
    bh::GameObject* membershipFinger = nullptr;
    bh::GameObject* closeCounterFinger = nullptr;
    bh::GameObject* TabFinger = nullptr;
    bh::GameObject* itemFinger = nullptr;
    bh::GameObject* PurchaseFinger = nullptr;
    bh::GameObject* DoorFinger = nullptr;
    bh::GameObject* WrenchButtonFinger = nullptr;
    bh::GameObject* LicenseFinger = nullptr;
    bh::GameObject* LicenseItemFinger = nullptr;
    // The mess of the garbage, dirt and smell steps: a stand-in shown before the step, and the real mess of
    // the step (its children are listed with the venue's mess when it is shown).
    bh::GameObject* DummyTrashBags = nullptr;
    bh::GameObject* TrashBags = nullptr;
    bh::GameObject* DummyFootprints = nullptr;
    bh::GameObject* Footprints = nullptr;
    bh::GameObject* Smell = nullptr;
    // The tool pick-ups, tagged "Broom", "Spray" and "Wrench".
    bh::GameObject* Broom = nullptr;
    bh::GameObject* Spray = nullptr;
    bh::GameObject* Wrench = nullptr;
    GymMachine* RepairMachine = nullptr;  // a station the venue owns, broken for the repair step
    bh::GameObject* RepairMachineIndicator = nullptr;
    // The objective banner.
    bh::GameObject* objective = nullptr;
    bh::Text* objText = nullptr;
    bh::GameObject* objTick = nullptr;
    bh::GameObject* objArrow = nullptr;
    // The lessons, and the next button shown only on them.
    bh::GameObject* ObjectiveTutorial = nullptr;
    bh::GameObject* CamTutorial = nullptr;
    bh::GameObject* MoveTutorial = nullptr;
    bh::Button* SkipBtn = nullptr;
    bh::GameObject* Joystick = nullptr;
    bh::GameObject* SprintButton = nullptr;
    bh::GameObject* CamBlock = nullptr;         // blocks looking while the player is turned
    std::vector<bh::Button*> buttonsTodisable;  // not tappable during the tutorial
    std::vector<bh::Button*> otherButtons;      // the tablet's tabs but the store's
    bh::Button* StoreButton = nullptr;
    bh::Button* LicenseButton = nullptr;
    bh::ScrollRect* StoreScroll = nullptr;
    bh::ScrollRect* LicenseScroll = nullptr;
    bh::GameObject* StoreBlock = nullptr;  // covers the tablet's controls but the one the step asks for
    bh::GameObject* BroomButton = nullptr;
    bh::GameObject* SprayButton = nullptr;
    bh::FirstPersonController* cameraLook = nullptr;
    bh::GameObject* playerObject = nullptr;  // the body that yaws; taken from the venue when not set
    /// The station the tutorial has the player buy: never one the venue owns from the start.
    GymMachine* TutorialStation = nullptr;
    /// The panels of the language and rename steps. The language panel is shown at the start; the rename
    /// panel is opened through `openRenamePanel` when set, else shown. Their closing must call
    /// LanguagePanelClosed() and RenamePanelClosed().
    bh::GameObject* LanguagePanel = nullptr;
    bh::GameObject* RenamePanel = nullptr;
    std::function<void()> openRenamePanel;

    // State.
    int step = -1;
    int trashCounter = 0;              // garbage thrown away during the tutorial
    bool BlockCounter = false;         // the membership counter cannot be opened
    int LicenceStep = 0;               // the licence tutorial's step; not kept across runs
    bool hasReachedTarget = true;      // no turn under way
    bool licenceTutorialOwed = false;  // the first level-up was closed: taught once the licence is affordable
    bool rateUsOwed = false;           // ...and the rating request shown then

    static inline TutorialManager* instance = nullptr;

    /// The tutorial runs, or will once the scene starts.
    static bool WillRun();
    /// The tutorial runs (GymManager::IsTutorial).
    static bool Running();
    /// The current step while the tutorial runs; -1 when it does not (no step waits then).
    static int CurrentStep();
    /// Running and waiting at `at`.
    static bool At(int at);
    /// Continue() on the live instance, if there is one.
    static void ContinueLive();
    /// The licence tutorial's current step; -1 without a tutorial manager.
    static int CurrentLicenceStep();

    /// Carries out the current step and moves on; does nothing unless the tutorial runs.
    void Continue();
    /// Continue() after `wait` game seconds, if the step is then still the one it was.
    void WaitAndContinue(float wait);
    /// The first drag of the joystick (or a walk with keys or pad): completes the walking lesson after a
    /// moment, at that step only.
    void FirstWalk();
    /// A piece of garbage thrown away: the third during the tutorial completes the garbage step.
    void ItemTrashed();
    /// A piece of garbage picked up during the garbage step: the bin is pointed out.
    void pickedTrash();
    /// The language panel was closed: completes its step, at that step only.
    void LanguagePanelClosed();
    /// The rename panel was closed: completes its step, at that step only.
    void RenamePanelClosed();
    /// The first level-up screen was closed: the rating request and the licence tutorial, at once or, during
    /// the tutorial, at its end. The licence tutorial waits until the cash pays for the licence it asks for.
    void FirstLevelUpClosed();
    /// Carries out the current licence-tutorial step and moves on.
    void LicenseTutorial();
    /// The objective banner's text now (empty while it is hidden).
    std::string Objective() const;
    /// Turns the player towards `pos` after `wait` game seconds; a newer turn replaces one under way.
    void TurnTo(bh::Vec3 pos, float wait);
    /// Shows `term` in the objective banner (none: closes it); a newer banner replaces one under way.
    void ShowObjective(std::optional<std::string> term);
    /// Clears the look's pending input and its pitch; the body keeps its yaw.
    void ResetCameraRotation();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RunStep(int at);
    /// Starts the owed licence lesson once the cash pays for its licence; `now`: also with something under
    /// way (the level-up screen just closed, or the tutorial's end), else only at a calm moment.
    void StartOwedLicenceLesson(bool now);
    void EndTutorial();
    void SetTappable(const std::vector<bh::Button*>& buttons, bool on);
    void ShowMess(bh::GameObject* holder, int kind);
    bh::Routine HandleObjective(std::optional<std::string> term);
    bh::Routine RotateCameraToPoint(bh::Vec3 pos, float wait);
    void Happy();

    double startedAt_ = 0.0;          // [game seconds] when the tutorial began
    std::optional<bh::Vec3> target_;  // where the player is being turned to
    bh::RoutineHandle turn_;
    bh::RoutineHandle banner_;
    bh::Tween bannerSlide_;
    bh::Tween fingerGrow_;
    bh::Button::ListenerId tabletListener_ = 0;
    bool tabletBound_ = false;
    bh::Button* entryButton_ = nullptr;  // the tutorial's store entry while it completes step 21
    bh::Button::ListenerId entryListener_ = 0;
    bool entryBound_ = false;
    bh::Button* licenceItemButton_ = nullptr;
    bh::Button::ListenerId licenceListener_ = 0;
    bool licenceItemBound_ = false;
    bh::Button::ListenerId licenceTabListener_ = 0;
    bool licenceTabBound_ = false;
    bh::Button::ListenerId licenceTabletListener_ = 0;
    bool licenceTabletBound_ = false;
};

}  // namespace brass
