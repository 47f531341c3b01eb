#pragma once
// The tool in the player's hands: bare hands, the broom, the spray or the wrench, one at a time.
#include "game/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass {

class broomHandler;
class SprayHandler;
class WrenchHandler;

class ToolHandler : public bh::Component {
public:
    bh::GameObject* ToolsPanel = nullptr;  // where the player may choose a tool by hand
    broomHandler* broomHandler_ = nullptr;
    SprayHandler* sprayHandler = nullptr;
    WrenchHandler* wrenchHandler = nullptr;

    static inline ToolHandler* Instance = nullptr;

    /// Puts every tool away, then takes `num` (a ToolsType value) in hand; any other value leaves the hands
    /// empty of tools.
    void SelectTool(int num);
    void SelectTool(ToolsType tool) { SelectTool(static_cast<int>(tool)); }
    void OpenToolsPanel();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace brass
