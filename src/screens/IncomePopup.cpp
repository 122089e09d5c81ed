/*
 * Shows an income model and pays it out at most once, for the single or the doubled amount. Claim
 * and DoubleClaim both end in Pay, which remembers the paid model in paid_ and so rejects
 * whichever of them comes second. Populate must have a model for any of this to work; without one,
 * each method returns early.
 */
#include "screens/IncomePopup.h"

#include "framework/Screens.h"
#include "framework/Localization.h"
#include "framework/Log.h"
#include "platform/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"
#include "services/Ads.h"
#include "framework/SceneObjects.h"
#include "values/GameUtils.h"

namespace nf {

void IncomeLine::Populate() {
    const IncomeLineModel* model = Model();
    if (!model) return;
    if (source) source->text = model->source;
    if (price) price->text = model->price;
}

void IncomePopup::Populate() {
    const IncomePopupModelPtr* model = Model();
    if (!model || !*model) return;
    const IncomePopupModel& income = **model;
    // A newly shown model starts without a pending advertisement, so a request left over from an
    // earlier one doesn't block its double claim.
    adPending_ = false;
    if (incomeText) incomeText->text = GameUtils::FormatEntities(income.income);
    if (offlineTime) offlineTime->text = FormatTime(static_cast<std::int32_t>(income.offlineTime));
    if (!list) return;
    // The old lines go first, otherwise a second Populate would append to them.
    GameUtils::RemoveChildren(*list);
    for (const IncomeSourceModel& source : income.detailed) {
        engine::GameObject* line = incomeLineTemplate ? engine().Instantiate(incomeLineTemplate, list.get()) : nullptr;
        if (auto* view = line ? line->GetComponent<IncomeLine>() : nullptr)
            view->Populate(IncomeLineModel{Localization::Translate("idle." + source.name),
                                           GameUtils::FormatEntities(source.resources)});
    }
    if (auto* layout = list->GetComponent<engine::ui::LayoutGroup>()) layout->ForceRebuild();
}

void IncomePopup::Claim() {
    if (const IncomePopupModelPtr* model = Model(); model && *model) Pay((*model)->income);
}

void IncomePopup::DoubleClaim() {
    const IncomePopupModelPtr* model = Model();
    if (!model || !*model || paid_ == *model || adPending_) return;
    adPending_ = true;
    engine::Ref<IncomePopup> self(this);
    // The model pointer identifies the offer. If the plain claim was pressed meanwhile, or another
    // model is on screen, the late advertisement answer pays nothing.
    const IncomePopupModelPtr shown = *model;
    auto stillShown = [self, shown] {
        const IncomePopupModelPtr* now = self ? self->Model() : nullptr;
        return now && *now == shown && self->paid_ != shown;
    };
    Ads::Rewarded().Then(
        [self, shown, stillShown] {
            if (!stillShown()) return;
            // The income is added to itself: 100 gold earned gives 200.
            self->Pay(GameUtils::Summ(shown->income, shown->income));
        },
        [self, stillShown](engine::Error error) {
            Log::Error(error);
            if (stillShown()) self->adPending_ = false;  // the popup stays open and can still claim once
        });
}

void IncomePopup::Pay(const Resources& amount) {
    const IncomePopupModelPtr* model = Model();
    if (!model || !*model || paid_ == *model) return;  // one claim per model, whatever answers late
    // Marked before anything is credited or resolved, so a call coming back in during those steps
    // finds the model already paid.
    paid_ = *model;
    Profile::Data().AddResources(amount);
    paid_->promise.Resolve();
    Screens::Close(*this);
}

}  // namespace nf
