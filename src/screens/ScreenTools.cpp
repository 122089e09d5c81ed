#include "screens/ScreenTools.h"


namespace nf::screens {

engine::Vec3 SlotOffset(const engine::GameObject& node) {
    const engine::Transform& t = node.transform();
    if (!t.IsRect()) return t.localPosition();
    return {t.anchoredPosition().x, t.anchoredPosition().y, t.localPosition().z};
}

void SetSlotOffset(engine::GameObject& node, engine::Vec3 offset) {
    engine::Transform& t = node.transform();
    if (t.IsRect()) {
        t.SetAnchoredPosition({offset.x, offset.y});
        t.SetLocalPosition({t.localPosition().x, t.localPosition().y, offset.z});
    } else {
        t.SetLocalPosition(offset);
    }
}

}  // namespace nf::screens
