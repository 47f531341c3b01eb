/*
 * Switches the player's tool by putting all three away and then equipping the chosen one, so no
 * two are in hand together. The tool handlers do the showing, the hiding and the stopping of work,
 * while this code keeps the order and records the choice in PlayerManager. Handlers and managers
 * that are absent are skipped.
 */
#include "game/upkeep/ToolHandler.h"

#include "game/core/Show.h"
#include "game/player/CameraRaycast.h"
#include "game/player/PlayerManager.h"
#include "game/ui/UIManager.h"
#include "game/upkeep/SprayHandler.h"
#include "game/upkeep/WrenchHandler.h"
#include "game/upkeep/broomHandler.h"

namespace brass {

void ToolHandler::Awake() { Instance = this; }

void ToolHandler::OnDestroy() {
    // A newer handler that has taken over Instance keeps it.
    if (Instance == this) Instance = nullptr;
}

void ToolHandler::SelectTool(int num) {
    // Every tool goes away first, so taking one also ends any work in progress.
    if (broomHandler_) broomHandler_->UnEquipBroom();
    if (sprayHandler) sprayHandler->UnEquipSpray();
    if (wrenchHandler) wrenchHandler->UnEquipWrench();
    if (UIManager::instance) Show(UIManager::instance->interactButton, false);
    // Stored before the tool is equipped, because EquipWrench shows the repair button only when
    // EquipedTool already says Wrench.
    if (PlayerManager::instance) PlayerManager::instance->EquipedTool = static_cast<ToolsType>(num);
    switch (num) {
        case static_cast<int>(ToolsType::Hands):
            // Empty hands: the view ray decides afresh what the player looks at.
            if (CameraRaycast::instance) CameraRaycast::instance->lastHighlightedObject.reset();
            break;
        case static_cast<int>(ToolsType::Broom):
            if (broomHandler_) broomHandler_->EquipBroom();
            break;
        case static_cast<int>(ToolsType::Spray):
            if (sprayHandler) sprayHandler->EquipSpray();
            break;
        case static_cast<int>(ToolsType::Wrench):
            if (wrenchHandler) wrenchHandler->EquipWrench();
            break;
        default:
            break;
    }
    Show(ToolsPanel, false);
}

void ToolHandler::OpenToolsPanel() { Show(ToolsPanel, true); }

}  // namespace brass
