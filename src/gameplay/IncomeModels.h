#pragma once
// What the offline income screen shows: the total to pay, where it came from and the time
// away. An `OfflineIncome` bus message carries a shared IncomePopupModel; the alert queue
// gives it a pending `promise`, opens "IncomePopup" with it and waits until the claim
// resolves it.
#include <memory>
#include <string>
#include <vector>

#include "platform/Promise.h"
#include "values/GameUtils.h"

namespace nf {

struct IncomeSourceModel {
    std::string name;  // the source's key; its title is the translation of "idle." + name
    Resources resources;
};

struct IncomePopupModel {
    Resources income;
    std::vector<IncomeSourceModel> detailed;  // in display order
    double offlineTime = 0;                   // seconds away
    engine::Promise<void> promise;
};

using IncomePopupModelPtr = std::shared_ptr<IncomePopupModel>;

}  // namespace nf
