#pragma once
// One ship of the fleet: dragged by the player, merged with a same-level partner, firing on
// its own clocks and drifting away from its neighbours and the field's edges.
#include <cstdint>
#include <vector>

#include "framework/CommonWithModel.h"
#include "gameplay/SpaceObject.h"
#include "platform/Promise.h"
#include "platform/Routine.h"
#include "platform/input/PointerEvents.h"
#include "values/EntityId.h"
#include "values/HashTable.h"
#include "values/Producer.h"

namespace engine::ui {
class Image;
class RichText;
}  // namespace engine::ui

namespace engine {
class SpriteRenderer;
}

namespace nf {

class Gameplay;
class Ship;

// The level badge of a ship.
class ShipNumber : public CommonWithModel<Ship*> {
public:
    engine::Ref<engine::ui::RichText> text;
    using Common::Populate;
    void Populate() override;
};

// A muzzle of a ship; the ship templates' animations fire through it.
class FirePoint : public CommonWithModel<Ship*> {
public:
    void Fire(EntityId wid);
};

class Ship : public SpaceObject,
             public engine::IPointerClickHandler,
             public engine::IBeginDragHandler,
             public engine::IDragHandler,
             public engine::IEndDragHandler {
public:
    static constexpr float MERGE_DISTANCE = 2.0f;
    static constexpr float kMergeSeconds = 0.3f;
    static constexpr double kTapPush = 0.6;

    engine::Vec3 initialScale{1, 1, 1};
    std::int32_t level = 1;
    HashTable<EntityId, Producer> bulletProducers;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnPointerClick(engine::PointerEventData& event) override;

    engine::Promise<void> MergeAt(engine::Vec3 point);
    engine::Routine MergeMove(engine::Vec3 point);
    virtual double Force() const;
    virtual double BulletForce(EntityId wid) const;
    void InitWeapons();
    void Fire(EntityId weaponId);
    static bool IsEnforce();
    static bool IsRage();

    bool Dragging() const { return dragging; }
    // `other` would merge with this ship when dropped on it.
    bool CanMergeWith(const Ship& other) const;
    // Shown while another ship this one can merge with is being dragged.
    bool MergeHinted() const { return mergeHinted; }
    bool Merging() const { return merging; }

private:
    void RunFiringClocks(float dt);
    void LookForMergePartner();
    void DriftApart(float dt);
    void ShowMergeHint(const Gameplay& gameplay);
    void DragChanged();  // tells the fleet, which keeps the held ship
    engine::Vec3 PointerWorld(const engine::PointerEventData& event) const;

    bool dragging = false;
    bool merging = false;
    bool mergeHinted = false;
    engine::Ref<engine::SpriteRenderer> body;
    engine::Color bodyColor;
    engine::Ref<engine::GameObject> enforce;
    engine::Ref<ShipNumber> shipNumber;
    std::vector<FirePoint*> firePoints;
    engine::Vec3 _offsetToMouse;
};

// An alternative launcher that releases level-1 ships from its own position onto the field it
// was joined to.
class MainShip : public Common, public FieldLink {
public:
    engine::Ref<engine::ui::Image> filled;
    float time = 0;
    float maxTime = 10;

    void Start() override;
    void Update() override;

private:
    void Release();
};

}  // namespace nf
