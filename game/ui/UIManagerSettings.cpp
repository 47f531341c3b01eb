// UIManager: the pause screen, the player's settings, the venue's name, logo, walls, floor and roof, the
// language and the links. The rest of the component is in UIManager.cpp.
#include <algorithm>
#include <limits>
#include <string>

#include "game/business/MarketingManager.h"
#include "game/business/TabletHandler.h"
#include "game/core/Show.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "platform/base/Log.h"
#include "platform/input/FirstPersonController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/services/System.h"
#include "platform/services/Translations.h"
#include "platform/services/WebLinks.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"
#include "platform/tween/Tween.h"

namespace brass {
namespace {
constexpr const char* kNoMainMenu = "The main menu is not available";

bh::Camera* CameraOn(bh::GameObject* o) { return o ? o->GetComponent<bh::Camera>() : nullptr; }

/// `stored` when it names one of `n` styles, else the design-time style (itself kept within the styles).
int StyleIndex(int stored, int design, std::size_t n) {
    const int count = static_cast<int>(n);
    if (stored >= 0 && stored < count) return stored;
    return std::clamp(design, 0, std::max(0, count - 1));
}

/// The translation of `term`, or the term itself when there is none.
std::string Words(const char* term) { return bh::Text::Translate(term).value_or(term); }
}  // namespace

void UIManager::PauseGame() {
    if (paused_) return;
    paused_ = true;
    // The day-end and level-up screens stop time themselves: resuming must not start it under them.
    scaleBeforePause_ = bh::Time::timeScale();
    // The HUD comes back as it was: a pause over the open tablet leaves it hidden under the tablet.
    hudBeforePause_ = PlayerCanvas && PlayerCanvas->activeSelf();
    // A language panel already up (the tutorial's first step) is there again when the game resumes.
    languageBeforePause_ = LanguagePanel && LanguagePanel->activeSelf();
    Show(PausePanel, true);
    if (PauseGroup) {
        if (pauseFade_.valid()) pauseFade_.Kill();
        PauseGroup->alpha = 0.f;
        pauseFade_ = bh::Tweens::Fade(*PauseGroup, 1.f, pauseFadeSeconds).SetUpdate(/*realTime=*/true);
    }
    Show(PlayerCanvas, false);
    bh::Time::timeScale(0.f);
}

void UIManager::ResumeGame() {
    if (!paused_) return;
    Show(SettingsPanel, false);
    // The language panel opened from the pause closes with it (while still paused, so the HUD stays as the
    // pause found it).
    if (!languageBeforePause_ && LanguagePanel && LanguagePanel->activeSelf()) SetLanguagePanel(false);
    paused_ = false;
    if (PauseGroup && PausePanel) {
        if (pauseFade_.valid()) pauseFade_.Kill();
        bh::Ref<bh::GameObject> panel(PausePanel);
        pauseFade_ = bh::Tweens::Fade(*PauseGroup, 0.f, pauseFadeSeconds)
                         .SetUpdate(/*realTime=*/true)
                         .OnComplete([this, panel] {
                             if (panel && !paused_) panel->SetActive(false);
                         });
    } else {
        Show(PausePanel, false);
    }
    Show(PlayerCanvas, hudBeforePause_);
    bh::Time::timeScale(scaleBeforePause_);
}

void UIManager::MainMenu() {
    bh::Engine* engine = bh::Engine::Current();
    if (!engine || engine->scenes().IndexOf(kMainMenuScene) < 0) {
        // Nothing to leave for: the game stays as it is, paused, and says so.
        bh::Log::Warning("no scene named \"{}\": the game stays paused", kMainMenuScene);
        showNotification(Words(kNoMainMenu));
        return;
    }
    paused_ = false;
    bh::Time::timeScale(1.f);
    engine->scenes().LoadScene(kMainMenuScene);
}

void UIManager::SetSettingsPanel(bool status) {
    Show(SettingsPanel, status);
    // The settings lie over the pause screen's own buttons: those are put away meanwhile.
    Show(PauseMenu, !status);
}

void UIManager::SetUpSetting() {
    // A stored setting outside what its slider offers is damage: it reads (and is stored) as the default.
    const int rateLo = FrameRateSlider ? static_cast<int>(FrameRateSlider->minValue) : 0;
    const int rateHi = FrameRateSlider ? static_cast<int>(FrameRateSlider->maxValue) : kLargestFrameRateStep;
    SetFrameRate(static_cast<float>(bh::StoredInt(kFrameRateKey, kDefaultFrameRate, rateLo, rateHi)));
    SetShadows(static_cast<float>(bh::StoredInt(kShadowsKey, 0, 0, 1)));
    const float lo = CamSensSlider ? CamSensSlider->minValue : 0.f;
    const float hi = CamSensSlider ? CamSensSlider->maxValue : std::numeric_limits<float>::max();
    SetCamSensitivity(bh::StoredFloat(kCamSensitivityKey, kDefaultCamSensitivity, lo, hi));
    if (versionText) versionText->text = "v" + versionName;
}

void UIManager::SetFrameRate(float i) {
    bh::Prefs::SetInt(kFrameRateKey, static_cast<int>(i));
    // Set without telling the slider's listeners, which would come straight back here.
    if (FrameRateSlider) FrameRateSlider->SetValueWithoutNotify(i);
    if (const bh::SystemService* system = bh::SystemService::Current())
        bh::Log::Info("FPS {}", system->DisplayRefreshRate());
}

void UIManager::SetShadows(float i) {
    const int on = static_cast<int>(i);
    bh::Prefs::SetInt(kShadowsKey, on);
    if (ShadowsSlider) ShadowsSlider->SetValueWithoutNotify(i);
    if (GymManager* gm = GymManager::instance; gm && gm->MainLight)
        gm->MainLight->shadows = on != 0 ? bh::Light::Shadows::Hard : bh::Light::Shadows::None;
}

void UIManager::SetCamSensitivity(float i) {
    bh::Prefs::SetFloat(kCamSensitivityKey, i);
    if (CamSensSlider) CamSensSlider->SetValueWithoutNotify(i);
    // The setting keeps the player's unit; the controller turns in degrees per unit of drag.
    bh::FirstPersonController* look = movementController;
    if (!look && FPController) look = FPController->GetComponent<bh::FirstPersonController>();
    if (look) look->lookSensitivityX = look->lookSensitivityY = i * lookSensitivityScale;
}

std::string UIManager::GymName() const { return bh::Prefs::GetString(kGymNameKey, kDefaultGymName); }
void UIManager::GymName(std::string_view name) { bh::Prefs::SetString(kGymNameKey, name); }

int UIManager::GymLogo() const {
    // A logo the venue no longer has shows as the nearest one it has.
    const int last = std::max(0, static_cast<int>(logoSprites.size()) - 1);
    return std::clamp(bh::Prefs::GetInt(kLogoKey, 0), 0, last);
}
void UIManager::GymLogo(int i) { bh::Prefs::SetInt(kLogoKey, i); }

void UIManager::SetRenamePanel(bool status) {
    Show(RenameCam, status);
    Show(ChangePanel, status);
    Show(FPController, !status);
    Show(pauseButton, !status);
    TabletHandler* tablet = TabletHandler::Instance;
    if (status) {
        ChangeCanvasCamera(CameraOn(RenameCam));
        if (nameField) nameField->SetTextWithoutNotify(GymName());
        // The view takes the place of play: the HUD's buttons stay away while it is up.
        Show(PlayerCanvas, false);
        CloseTabletUnder(ChangePanel);
        return;
    }
    ChangeCanvasCamera(FpsCam);
    // The tutorial's naming step heard the panel close (through the panel itself) and has moved on.
    const bool tutorial = GymManager::instance && GymManager::instance->IsTutorial;
    if (tablet && !tutorial) {
        tablet->OpenTablet();
        return;
    }
    if (tablet && tablet->IsOpen()) tablet->CloseTablet();
    BringBackHud();
}

void UIManager::BringBackHud() {
    ShowPlayerHud();
    if (TabletHandler* tablet = TabletHandler::Instance) tablet->ReleaseHud();
}

void UIManager::CloseTabletUnder(bh::GameObject* panel) {
    TabletHandler* tablet = TabletHandler::Instance;
    if (!tablet || !tablet->IsOpen()) return;
    tablet->CloseTablet();
    // The tablet's closing slide brings the HUD's buttons back when it ends; the pause button stays away
    // while the panel is still open.
    StartRoutine(
        [](bh::Ref<UIManager> self, bh::Ref<TabletHandler> t, bh::Ref<bh::GameObject> p) -> bh::Routine {
            while (t && t->IsSliding()) co_await bh::NextFrame();
            if (self && p && p->activeSelf()) Show(self->pauseButton, false);
        }(bh::Ref<UIManager>(this), bh::Ref<TabletHandler>(tablet), bh::Ref<bh::GameObject>(panel)));
}

void UIManager::changeName(std::string_view name) {
    GymName(name);
    if (gymNameText) gymNameText->text = std::string(name);
}

void UIManager::selectLogo(int i) {
    const int last = std::max(0, static_cast<int>(logoSprites.size()) - 1);
    GymLogo(std::clamp(i, 0, last));
    const int logo = GymLogo();
    for (bh::GameObject* marker : logoSelections) Show(marker, false);
    if (static_cast<std::size_t>(logo) < logoSelections.size()) Show(logoSelections[logo], true);
    if (!logoSprites.empty()) {
        const std::string& sprite = logoSprites[static_cast<std::size_t>(logo)];
        if (gymLogoImg) gymLogoImg->sprite = sprite;
        if (gymLogoSign) gymLogoSign->sprite = sprite;
    }
    // The bought billboards show the logo too.
    if (MarketingManager::instance) MarketingManager::instance->updateBillBoards();
}

void UIManager::SetCustomizationPanel(bool status) {
    Show(WallCam, status);
    Show(CustomizationPanel, status);
    Show(FPController, !status);
    Show(pauseButton, !status);
    TabletHandler* tablet = TabletHandler::Instance;
    if (status) {
        ChangeCanvasCamera(CameraOn(WallCam));
        Show(PlayerCanvas, false);  // the HUD's buttons stay away while the view is up
        CloseTabletUnder(CustomizationPanel);
        return;
    }
    ChangeCanvasCamera(FpsCam);
    // During the tutorial the tablet stays closed: its steps open it themselves.
    const bool tutorial = GymManager::instance && GymManager::instance->IsTutorial;
    if (tablet && !tutorial)
        tablet->OpenTablet();
    else
        BringBackHud();
}

void UIManager::SetWallColorPanel(bool status) {
    Show(ChangeColorPanel, status);
    Show(CustomDoneBtn, !status);
}

void UIManager::changeWallColor(bh::Color color) {
    if (!WallMat) return;
    WallMat->color = color;
    WallMat->SetColor("_Color", color);
    WallMat->EnableKeyword("_EMISSION");
    WallMat->SetColor("_EmissionColor", color);
}

void UIManager::ToggleFloor(bool left) {
    const int n = static_cast<int>(FloorMats.size());
    if (n == 0) return;
    const int at = StyleIndex(FloorIndex, floorDesignIndex_, FloorMats.size());
    FloorIndex = left ? (at + n - 1) % n : (at + 1) % n;
    bh::Prefs::SetInt(kFloorKey, FloorIndex);
    UpdateFloorMaterial();
}

void UIManager::ToggleRoof(bool left) {
    const int n = static_cast<int>(RoofMats.size());
    if (n == 0) return;
    const int at = StyleIndex(RoofIndex, roofDesignIndex_, RoofMats.size());
    RoofIndex = left ? (at + n - 1) % n : (at + 1) % n;
    bh::Prefs::SetInt(kRoofKey, RoofIndex);
    UpdateRoofMaterial();
}

void UIManager::UpdateFloorMaterial() {
    if (FloorMats.empty()) return;
    // A stored style the venue does not have (an edited save, fewer styles) shows the design-time one.
    FloorIndex =
        StyleIndex(bh::Prefs::GetInt(kFloorKey, floorDesignIndex_), floorDesignIndex_, FloorMats.size());
    const auto k = static_cast<std::size_t>(FloorIndex);
    if (FloorMat) FloorMat->SetMaterial(FloorMats[k]);
    if (FloorImage && k < FloorSprites.size()) FloorImage->sprite = FloorSprites[k];
}

void UIManager::UpdateRoofMaterial() {
    if (RoofMats.empty()) return;
    RoofIndex = StyleIndex(bh::Prefs::GetInt(kRoofKey, roofDesignIndex_), roofDesignIndex_, RoofMats.size());
    const auto k = static_cast<std::size_t>(RoofIndex);
    if (RoofMat) RoofMat->SetMaterial(RoofMats[k]);
    if (RoofImage && k < RoofSprites.size()) RoofImage->sprite = RoofSprites[k];
}

void UIManager::SetLanguagePanel(bool status) {
    Show(LanguagePanel, status);
    Show(pauseButton, !status);
    // Under the pause screen the HUD stays hidden until the game resumes. The tutorial's first step hears
    // the panel close through the panel itself.
    Show(PlayerCanvas, !status && !paused_);
}

void UIManager::ShowPlayerHud() {
    Show(pauseButton, true);
    if (paused_)
        hudBeforePause_ = true;
    else
        Show(PlayerCanvas, true);
}

void UIManager::UpdateLanguageToggle(int i) {
    for (bh::GameObject* marker : Toggle) Show(marker, false);
    if (i >= 0 && static_cast<std::size_t>(i) < Toggle.size())
        Show(Toggle[static_cast<std::size_t>(i)], true);
}

void UIManager::SelectLanguage(int i) {
    bh::Translations* table = bh::Translations::Current();
    if (!table || i < 0 || static_cast<std::size_t>(i) >= table->languages().size()) return;
    const std::string code = table->languages()[static_cast<std::size_t>(i)].code;
    table->SetLanguage(code);
    bh::Prefs::SetString(kLanguageKey, code);
    bh::Translations::Retranslate(gameObject().scene());
    RewriteWordedTexts();
    UpdateLanguageToggle(i);
}

void UIManager::ApplyStoredLanguage() {
    bh::Translations* table = bh::Translations::Current();
    if (!table) return;
    // A language the table no longer has leaves the one the game started with.
    const std::string stored = bh::Prefs::GetString(kLanguageKey, "");
    if (!stored.empty() && !table->SetLanguage(stored))
        bh::Log::Warning("the stored language \"{}\" is not in the translation table", stored);
    bh::Translations::Retranslate(gameObject().scene());
    RewriteWordedTexts();
    UpdateLanguageToggle(table->IndexOf(table->language()));
}

void UIManager::RewriteWordedTexts() {
    // Texts made of a translated word and a number are written again in the new language.
    UpdateDay();
    if (LevelUpManager::instance) LevelUpManager::instance->updateUI();
}

void UIManager::OpenURL(std::string_view link) { bh::OpenWebLink(link); }

}  // namespace brass
