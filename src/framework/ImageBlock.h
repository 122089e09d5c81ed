#pragma once
// Fades every image and text of its subtree in or out together, one physics step at a time,
// keeping each one's own colour and giving them all the same opacity.
#include <vector>

#include "framework/Common.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace nf {

class ImageBlock : public Common {
public:
    static constexpr float kFadeRate = 5;  // share of the remaining way per second

    std::vector<engine::Ref<engine::ui::Image>> images;
    std::vector<engine::Ref<engine::ui::RichText>> textes;
    bool visible = false;
    float alpha = 0;

    // With `force` the views take their end opacity at once; otherwise they fade there.
    void SetVisibility(bool isVisible, bool force = false);

    // Collects the views of the object and its children, hidden ones included; starts hidden.
    void Awake() override;
    void FixedUpdate() override;

private:
    void ApplyAlpha();
};

}  // namespace nf
