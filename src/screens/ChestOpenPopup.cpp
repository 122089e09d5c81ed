/*
 * Opens a chest: Populate credits the content and creates the items, then the FlyOut routine
 * waits, launches them one after another and unlocks the popup. The flag locked_ ties the two to
 * Click, which ignores taps from Populate until the routine has launched the last item.
 */
#include "screens/ChestOpenPopup.h"

#include "framework/Screens.h"
#include "framework/GameAssets.h"
#include "framework/Sound.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "profile/ProfileModule.h"
#include "screens/ScreenTools.h"

namespace nf {

void ChestOpenPopup::Populate() {
    const Chest* chest = Model();
    if (!chest) return;
    locked_ = true;
    const std::string type = JsonEnumNames<ChestType>::Name(chest->type);
    if (opened) opened->sprite = GameAssets::LoadSprite("chest\\opened_" + type);
    if (closed) closed->sprite = GameAssets::LoadSprite("chest\\closed_" + type);
    if (tapText) tapText->SetActive(false);
    // Credited before any animation: closing early or quitting loses nothing.
    Profile::Data().AddResources(chest->content);
    Sound::Play("chest");
    if (list) FillChestItems(chestItemTemplate, *list, chest->content, true, items);
    else items.clear();
    // A flight left from an earlier Populate would otherwise run on and unlock the popup in the
    // middle of the new one.
    StopRoutine(flight_);
    flight_ = StartRoutine(FlyOut());
}

void ChestOpenPopup::Click() {
    if (locked_) return;
    Screens::Close(*this);
}

void ChestOpenPopup::PlaceAtChest() {
    if (!flyRoot) return;
    const engine::Vec3 origin = flyRoot->transform().position();
    for (const auto& node : items) {
        if (!node) continue;
        node->transform().SetPosition(origin);
        node->transform().SetLocalScale({0, 0, 1});
    }
}

// Each step covers the share t of what is left, so the item lands exactly at t = 1.
void ChestOpenPopup::Fly(const engine::Ref<engine::GameObject>& node) {
    // The node is held by value and checked on every call, as it may be destroyed during the
    // flight. For example, calls at progress 0.5 and then 0.75 leave half of the offset and then
    // an eighth of it.
    Tween(
        [node](float progress) {
            if (!node) return;
            const float t = engine::Clamp01(progress);
            screens::SetSlotOffset(*node, engine::Vec3::Lerp(screens::SlotOffset(*node), {}, t));
            node->transform().SetLocalScale(engine::Vec3::Lerp(node->transform().localScale(), {1, 1, 1}, t));
        },
        kFlySeconds);
}

engine::Routine ChestOpenPopup::FlyOut() {
    PlaceAtChest();
    co_await engine::WaitForSeconds{kSettleSeconds};
    // Placed a second time because the items may have been moved during the wait, and each flight
    // starts from wherever its item is.
    PlaceAtChest();
    // A local copy keeps the loop and its indexes valid if items is refilled while the routine is
    // suspended between launches.
    const ChestItemNodes flying = items;
    for (std::size_t i = 0; i < flying.size(); ++i) {
        if (i > 0) co_await engine::WaitForSeconds{kItemGap};
        Sound::Play("ChestItem");
        Fly(flying[i]);
    }
    // Comes right after the last launch, not its landing: with three items this is 0.7 seconds
    // after the first launch, while each flight lasts 4.
    locked_ = false;
    if (tapText) tapText->SetActive(true);
}

}  // namespace nf
