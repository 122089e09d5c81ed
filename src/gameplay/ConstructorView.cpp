/*
 * Puts the states and figures its caller passes in onto the scene's views, holding nothing but
 * references to them. A view that is not set is skipped, so a scene may leave some out.
 */
#include "gameplay/ConstructorView.h"

#include <string>

#include "framework/Common.h"
#include "framework/GameAssets.h"
#include "gameplay/Fleet.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace nf {

void ConstructorView::Show() {
    if (constructorPoint) constructorPoint->SetActive(true);
}

void ConstructorView::ShowLevel(std::int32_t constructorLevel) {
    if (constuctionImage) constuctionImage->sprite = GameAssets::LoadSprite("Thumbs\\a" + std::to_string(constructorLevel));
}

void ConstructorView::ShowTick(const ConstructorTick& tick) {
    if (counterText) counterText->gameObject().SetActive(!tick.Blocked());
    if (locked) locked->SetActive(tick.Blocked());
    if (!upgradeMark) return;
    // An unblocked step hides the mark and a blocked one that asks for an upgrade shows it. A
    // blocked step without that request leaves it as it was, so a mark once shown stays until the
    // block ends.
    if (!tick.Blocked()) upgradeMark->SetActive(false);
    else if (tick.upgrade) upgradeMark->SetActive(true);
}

void ConstructorView::ShowClock(const std::string& countdown, float share, float frameTime) {
    if (counterText) counterText->text = countdown;
    // Closes part of the gap each call: a frame of 0.02 s covers a fifth, taking a fill of 0.5
    // with a share of 1 to 0.6.
    if (filled) filled->fillAmount = engine::Lerp(filled->fillAmount, share, frameTime * 10);
}

engine::Vec3 ConstructorView::WorldPoint(const engine::ui::Canvas* canvas, engine::Vec3 otherwise) const {
    if (!constructorPoint || !canvas) return otherwise;
    // Maps the button's own origin into the canvas's space first, because CanvasToWorld is given a
    // point in that space.
    const engine::Vec2 at = engine::ui::MatrixToAncestor(*constructorPoint, canvas->gameObject()).Apply({0, 0});
    return Common::CanvasToWorld(canvas, {at.x, at.y, 0});
}

}  // namespace nf
