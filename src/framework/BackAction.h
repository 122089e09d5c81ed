#pragma once
// What the back action (Escape) does while this object is shown: usually the same call as the
// screen's close or cancel button. A screen that must be answered simply has none.
#include <functional>

#include "platform/Component.h"
#include "platform/input/BackActions.h"

namespace nf {

class BackAction : public engine::Component {
public:
    BackAction() = default;
    explicit BackAction(std::function<void()> onBack) : action(std::move(onBack)) {}

    std::function<void()> action;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::BackActions::Id id_ = 0;
};

}  // namespace nf
