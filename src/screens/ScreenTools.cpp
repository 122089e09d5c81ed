/*
 * Helpers for list screens: one pair reads and writes a node's offset in whichever coordinates its
 * transform uses, and a check tells whether existing thumbnails can be kept.
 */
#include "screens/ScreenTools.h"

#include "screens/EntityThumb.h"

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
        // An anchored position has no depth, so z goes in separately; x and y are read back after
        // the anchored write to keep what it produced.
        t.SetLocalPosition({t.localPosition().x, t.localPosition().y, offset.z});
    } else {
        t.SetLocalPosition(offset);
    }
}

bool ThumbsShow(const engine::GameObject& list, std::size_t others, const std::vector<engine::Ref<EntityThumb>>& thumbs,
                const std::vector<EntityId>& ids) {
    // With 3 ids and 1 other child, the list must hold exactly 4 children.
    if (thumbs.size() != ids.size() || list.childCount() != thumbs.size() + others) return false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const EntityThumb* thumb = thumbs[i].get();
        if (!thumb || !thumb->Model() || thumb->Model()->id != ids[i]) return false;
        const engine::GameObject& node = thumb->gameObject();
        // A thumbnail that is moved elsewhere, being destroyed or hidden also makes the list unfit
        // for reuse.
        if (node.parent() != &list || node.IsDestroying() || !node.activeSelf()) return false;
    }
    return true;
}

}  // namespace nf::screens
