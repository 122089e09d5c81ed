#pragma once
// Gives a button its click sound and a short "pop": on click the node grows to 1.2 times its
// scale over 0.1 s and shrinks back over the next 0.1 s, while the sound starts at once.
#include <string>

#include "framework/Common.h"
#include "platform/Math.h"

namespace nf {

class SoundButton : public Common {
public:
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kPopGrowth = 0.2f;

    engine::Vec3 initialScale{1, 1, 1};
    std::string sound = "click";
    bool shake = true;

    // Remembers the node's scale and listens to the button on this object, if there is one.
    void Awake() override;
    void Click();

private:
    void Pop();
};

}  // namespace nf
