#pragma once
// "IncomePopup": what the player earned while away (the total, the time away and one line per
// source), paid out once, or twice over for a watched rewarded advertisement. Opened by the
// alert queue, which waits until the claim resolves the model's promise.
#include <cstdint>
#include <string>

#include "framework/CommonWithModel.h"
#include "gameplay/ScreenNames.h"
#include "gameplay/IncomeModels.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace engine::ui {
class RichText;
}

namespace nf {

struct IncomeLineModel {
    std::string source;  // the translated source title
    std::string price;   // the formatted amounts
};

class IncomeLine : public CommonWithModel<IncomeLineModel> {
public:
    engine::Ref<engine::ui::RichText> source;
    engine::Ref<engine::ui::RichText> price;

    using Common::Populate;
    void Populate() override;
};

class IncomePopup : public CommonWithModel<IncomePopupModelPtr> {
public:
    static constexpr const char* kName = screen::kIncome;
    static constexpr const char* kClaimButton = "Claim";
    static constexpr const char* kDoubleClaimButton = "DoubleClaim";
    static constexpr const char* kLines = "Lines";

    engine::Ref<engine::ui::RichText> incomeText;
    engine::Template incomeLineTemplate;
    engine::Ref<engine::GameObject> list;
    engine::Ref<engine::ui::RichText> offlineTime;
    engine::Ref<engine::GameObject> adButton;

    using Common::Populate;
    void Populate() override;
    void Claim();
    void DoubleClaim();

private:
    // Credits `amount` for the model on screen, once, then lets the queue go on and closes.
    void Pay(const Resources& amount);

    IncomePopupModelPtr paid_;  // the model already paid out
    bool adPending_ = false;
};

}  // namespace nf
