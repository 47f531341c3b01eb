#pragma once
// The in-game tablet: the player's management screen. It slides up over the first-person view, shows one of
// its screens at a time, chosen with a row of tabs, and keeps the HUD out of the way while it is open.
//
// States: closed -> (OpenTablet) open on the first screen, already counting as open while it slides in ->
// (CloseTablet) closing for the length of the closing slide -> closed, and only then is the HUD back (at the
// end of a cinematic that runs by then). A slide that starts while another runs stops that one, and what its
// end would have done, first.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace brass {

class TabletHandler : public bh::Component {
public:
    bh::GameObject* Tablet = nullptr;        // the panel; its local vertical position slides
    bh::GameObject* bg = nullptr;            // the backdrop behind it
    std::vector<bh::GameObject*> Screens;    // by index; one is shown while the tablet is open
    std::vector<bh::Button*> HeaderButtons;  // the tabs, one per screen; child 2 marks the selected one
    std::vector<bh::GameObject*> ObjectsToDisable;  // further objects hidden while the tablet is open

    float openY = -66.f;         // [canvas pixels] the panel's local height when open
    float closedY = -1500.f;     // [canvas pixels] off the bottom of the screen
    float openSeconds = 0.5f;    // [game seconds] the slide in
    float closeSeconds = 0.25f;  // [game seconds] the slide out

    static inline TabletHandler* Instance = nullptr;

    /// Puts the player's tool away, slides the tablet in from below and shows its first screen.
    void OpenTablet();
    /// Slides the tablet out; when the slide ends the HUD comes back. Does nothing unless it is open.
    void CloseTablet();
    /// Shows screen `i` and selects its tab; an index outside the screens is ignored.
    void ShowScreen(int i);
    void closeScreens();
    /// Brings the screens that depend on licences and level up to date.
    void SetupAllTabItems();
    /// A cinematic has ended: the HUD that a closing during it held back comes back now.
    void CinematicOver();
    /// What held the HUD back (a cinematic, a view over play) is over: the HUD that a closing held back comes
    /// back now, unless a cinematic still runs.
    void ReleaseHud();

    /// Open, or sliding in; false while it closes.
    bool IsOpen() const { return state_ == State::Open; }
    /// A slide in or out is under way.
    bool IsSliding() const { return slide_.IsActive(); }
    /// The panel's local vertical position.
    float TabletY() const;

    void Awake() override;
    void OnDestroy() override;

private:
    enum class State { Closed, Open, Closing };
    void SetTabletY(float y);
    /// Starts a slide to `to`, stopping one under way without its ending.
    bh::Tween Slide(float to, float seconds);
    void FinishClosing();
    void ShowHud(bool shown);

    State state_ = State::Closed;
    bool hudHeld_ =
        false;  // the tablet closed during a cinematic or under a view and owes the HUD its return
    bh::Tween slide_;
};

}  // namespace brass
