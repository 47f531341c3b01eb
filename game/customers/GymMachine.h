#pragma once
// A station: one play place of the venue. Bought once and for good; its health of 0 to 3 is worn down by one
// per play, and at 0 or below it is broken until repaired.
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass {

class GymMachine : public bh::Component {
public:
    static constexpr int kFullHealth = 3;
    static constexpr const char* kScreenTextureProperty = "_MainTex";

    int Id = 0;  // tells stations of one kind apart; part of the stored keys
    MachineType type = MachineType::ArcadeMachine;
    bool isOccupied = false;       // a customer has claimed it
    bh::Transform* pos = nullptr;  // where the customer plays
    bool isPurchased = false;
    bool isRepaired = true;  // health above 0
    LicensesPrefs License = LicensesPrefs::none;
    float PurchasePrice = 0.f;
    std::vector<bh::GameObject*> thingToOff;  // hidden while a customer plays
    bh::GameObject* Model = nullptr;          // the visible station, shown once bought
    bh::GameObject* Locked = nullptr;         // shown instead while not bought
    bh::GameObject* RepairError = nullptr;
    bh::GameObject* repairParticle = nullptr;
    std::string UiSprite;  // its picture in the station store
    bh::Renderer* _screenRenderer = nullptr;
    std::string _blackTexture;           // the idle screen
    std::vector<std::string> _textures;  // the frames while someone plays
    bh::Transform* waitingArea = nullptr;
    float _delayBetweenTextures = 1.f;  // [game seconds] per frame
    bh::AudioSource* _gameAudio = nullptr;
    std::string purchasedPref;  // the stored key of the purchase flag
    /// The stored key of `m`'s purchase flag, also before `m` has started.
    static std::string PurchaseKey(const GymMachine& m);
    bh::MaterialPropertyBlock _propertyBlock;
    bh::RoutineHandle _animationCoroutine;

    /// The stored health (3 when never written).
    int health() const;
    /// Stores the health (always 3 for the pool) and shows the broken or working state.
    void health(int value);
    /// The stored key of its health ("MotoGp0_Health"); made again only when its type or Id changes.
    const std::string& HealthKey() const;

    void RepairStatus(bool fix);
    void SetUpMachine();
    /// Makes the station bought; the caller has already paid for it or granted it.
    void Purchase();
    void StartAnimation();
    void StopAnimation();
    void ChangeTexture(const std::string& picture);
    void RemoveTexture();
    void PlaySound(bool play);
    /// Plays or stops a named animation of the model, when it has one.
    void ModelAnimation(std::string_view clip, bool play);

    void Start() override;

private:
    bh::Routine ScreenCycle();
    void SetColliderEnabled(bh::GameObject* object, bool on);

    // HealthKey's text, read every frame by whoever watches the stations, and what it was made from.
    mutable std::string healthKey_;
    mutable MachineType healthKeyType_ = MachineType::ArcadeMachine;
    mutable int healthKeyId_ = 0;
    mutable bool healthKeyMade_ = false;
};

}  // namespace brass
