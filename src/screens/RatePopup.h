#pragma once
// "RatePopup": asks the player to rate the game and runs the review flow. The model is the
// promise the alert queue waits on; it is resolved however the popup ends (cancel, the end of
// the review flow, or the popup going away), so the queue always goes on.
#include <memory>

#include "framework/CommonWithModel.h"
#include "gameplay/ScreenNames.h"
#include "platform/Object.h"
#include "platform/Promise.h"
#include "platform/Routine.h"

namespace engine::review {
class ReviewManager;
}

namespace nf {

class RatePopup : public CommonWithModel<engine::Promise<void>> {
public:
    static constexpr const char* kName = screen::kRate;

    engine::Ref<engine::GameObject> buttons;
    engine::Ref<engine::GameObject> loading;
    bool locked = false;  // a review flow is running

    RatePopup();
    ~RatePopup() override;

    void Awake() override;
    using Common::Populate;
    void Populate() override;
    void Rate();
    void Cancel();
    engine::Routine AsyncRate();

    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::review::ReviewManager& Review();
    void ResolveModel();
    void Finish();

    std::unique_ptr<engine::review::ReviewManager> review_;
};

}  // namespace nf
