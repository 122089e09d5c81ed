#pragma once
// Greys out a whole subtree (an entity thumbnail that cannot be bought yet) through the
// grayscale effects placed on the object and its children.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Grayscale.h"

namespace nf {

class Grayscalable : public engine::Component {
public:
    // The effects of the object and all its children, hidden ones included; each starts at
    // factor 0 (the normal look).
    std::vector<engine::Ref<engine::ui::Grayscale>> images;

    bool grayscale() const { return grayscale_; }
    // True: grey and blurred (both factors 1); false: the normal look (both 0).
    void SetGrayscale(bool value);

    void Awake() override;
    std::string TypeName() const override { return "Grayscalable"; }

private:
    bool grayscale_ = false;
};

}  // namespace nf
