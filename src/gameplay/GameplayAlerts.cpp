/*
 * Queues the game scene's alerts and turns each one into screens, sounds or waits. ExecuteAlert
 * picks the action by the alert's type and returns a promise that tells when the alert is over.
 * Spoken lines travel through pooled models: Speech fills one and queues it, ExecuteSpeech later
 * hands the same model to the bubble. QueueTutorial builds the whole introduction out of these
 * alerts, so its order of calls is the order of the lesson.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "config/ConfigModule.h"
#include "framework/GameAssets.h"
#include "framework/Log.h"
#include "framework/Screens.h"
#include "framework/Sound.h"
#include "gameplay/Enemy.h"
#include "gameplay/Gameplay.h"
#include "gameplay/IncomeModels.h"
#include "gameplay/NewLevelSplash.h"
#include "gameplay/Ship.h"
#include "gameplay/SpeechBubble.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "profile/ProfileModule.h"

namespace nf {

void Gameplay::Speech(std::string_view avatar, std::string_view text, float timeout, AlertAction custom) {
    std::shared_ptr<SpeechBubbleModel> model = FreeSpeechModel();
    model->avatar = avatar;
    model->text = text;
    model->timeout = timeout;
    model->custom = std::move(custom);
    // A reused model must shed its last showing: a leftover close promise still pending would make
    // FreeSpeechModel discard it later.
    model->closePromise.reset();
    // Pending from the start, so a model whose alert is dropped before it runs is thrown away by
    // FreeSpeechModel and not reused.
    model->promise = engine::Promise<void>();
    alerts_.AddShared(AlertType::Speech, std::move(model));
}

// A model is free when only this list holds it and its bubble has closed the usual way; one
// left behind otherwise (its alert dropped, its bubble never closed) goes as it always did.
std::shared_ptr<SpeechBubbleModel> Gameplay::FreeSpeechModel() {
    const auto unheld = [](const std::shared_ptr<SpeechBubbleModel>& m) { return m.use_count() == 1; };
    // Abandoned models go first, so whatever the search below finds unheld has settled promises.
    std::erase_if(speechModels_, [&](const std::shared_ptr<SpeechBubbleModel>& m) {
        return unheld(m) && (m->promise.IsPending() || (m->closePromise && m->closePromise->IsPending()));
    });
    // Returning a copy raises the use count to 2, so the next call can't hand out the same model
    // while the caller holds it.
    if (auto free = std::find_if(speechModels_.begin(), speechModels_.end(), unheld); free != speechModels_.end())
        return *free;
    return speechModels_.emplace_back(std::make_shared<SpeechBubbleModel>());
}

void Gameplay::CheckAlerts() {
    // While paused, neither the fleet is saved nor the queue checked.
    if (Paused()) return;
    fleet_.Save();
    alerts_.Check(Profile::Data().chests);
}

// Each any_cast needs exactly the type the alert was queued with; another type throws
// std::bad_any_cast. A resolved promise means there is nothing to wait for.
engine::Promise<void> Gameplay::ExecuteAlert(const Alert& alert) {
    switch (alert.type) {
        case AlertType::Speech: return ExecuteSpeech(alert);
        case AlertType::NewLevel: {
            Sound::Play("newlevel");
            NewLevelSplashModel model;
            Screens::Open(screen::kNewLevel, model);
            return model.endPromise;
        }
        case AlertType::NewShip: return ExecuteNewShip(std::any_cast<std::int32_t>(alert.model));
        case AlertType::Custom: return alert.customAction();
        case AlertType::OfflineIncome: {
            // The queue goes on once the player has claimed.
            auto model = std::any_cast<IncomePopupModelPtr>(alert.model);
            // Renewed before the popup opens, because the popup and the returned promise have to
            // share one state.
            model->promise = engine::Promise<void>();
            Screens::Open(screen::kIncome, model);
            return model->promise;
        }
        case AlertType::OpenChest: OpenChest(std::any_cast<Chest>(alert.model)); return engine::Promise<void>::Resolved();
        case AlertType::BossAttack: return engine::Promise<void>::Resolved();
        case AlertType::RateGame: {
            engine::Promise<void> end;
            Screens::Open(screen::kRate, end);
            return end;
        }
        case AlertType::Interstitial:
            if (Config::Data().needInterstitial && services_.showInterstitial) services_.showInterstitial();
            return engine::Promise<void>::Resolved();
    }
    // Reached only by a value outside the enum; it counts as over at once.
    return engine::Promise<void>::Resolved();
}

// The popup credits the chest as it opens; only then does the chest leave the profile.
// A chest whose popup fails stays counted as queued: it waits in the profile for the next run
// instead of being offered again every check.
void Gameplay::OpenChest(const Chest& chest) {
    Screens::Open(kChestPopup, chest);
    // Without the popup on screen the function stops before the profile is touched.
    if (!Screens::IsCurrent(kChestPopup)) {
        Log::Error(std::string("The chest waits in the profile: ") + kChestPopup + " did not open");
        return;
    }
    alerts_.ChestOpened();
    ProfileData& profile = Profile::Data();
    // Erases one entry only: with two equal chests in the profile, opening one leaves the other.
    if (auto it = std::find(profile.chests.begin(), profile.chests.end(), chest); it != profile.chests.end())
        profile.chests.erase(it);
    Profile::SaveLocalProfile();
}

engine::Promise<void> Gameplay::ExecuteSpeech(const Alert& alert) {
    // The cast from a void pointer checks nothing, so the record must really be a
    // SpeechBubbleModel; the test below catches only an empty one.
    auto model = std::static_pointer_cast<SpeechBubbleModel>(alert.record);
    if (!model) throw std::invalid_argument("A speech alert without its bubble's model");
    model->promise = engine::Promise<void>();
    // The bubble keeps the storage of its last model rather than a new std::any each time.
    Common& view = Screens::OpenSideMenuView(SpeechBubble::kMenuName);
    // A view of another class still gets the model, wrapped in a ModelObject.
    if (auto* bubble = dynamic_cast<SpeechBubble*>(&view)) {
        bubble->ReusableModel() = model;
        bubble->Populate();
    } else {
        view.Populate(ModelObject(model));
    }
    return model->promise;
}

// Holds the game paused for 1.2 seconds while the splash shows. The callback goes through a Ref,
// which tests false once the scene is gone.
engine::Promise<void> Gameplay::ExecuteNewShip(std::int32_t level) {
    paused_ = true;
    Sound::Play("newship");
    // Level 5 loads "Thumbs\a5".
    if (mergedShip) mergedShip->sprite = GameAssets::LoadSprite("Thumbs\\a" + std::to_string(level));
    if (newShipSplash) newShipSplash->SetActive(true);
    engine::Ref<Gameplay> self(this);
    return Delay(1.2f).Then([self] {
        if (!self) return;
        self->paused_ = false;
        if (self->newShipSplash) self->newShipSplash->SetActive(false);
    });
}

// Lines with a timeout above 0 carry no action; those with 0 carry one whose promise waits for the
// player's move, such as dropping or merging a ship.
void Gameplay::QueueTutorial() {
    // Two seconds, the title, then six more: the first ship comes after about 8 seconds.
    AddCustomAlert([this] {
        return Delay(2).Then([this] {
            ShowTitle();
            return Delay(6);
        });
    });
    AddCustomAlert([this] {
        ReleaseShip(0);
        return engine::Promise<void>::Resolved();
    });
    Speech("mentor", "tutor1", 5);
    Speech("mentor", "tutor2", 0, [this] {
        tutorial_.TurnOnMoving();
        return WaitForMessage(MessageId::ShipDropped);
    });
    Speech("mentor", "welldone", 1.5f);
    AddCustomAlert([this] {
        SpawnEnemy(EnemyData{140, "dummy"});
        tutorial_.TurnOnFiring();
        return engine::Promise<void>::Resolved();
    });
    Speech("mentor", "tapfire", 0, [this] { return WaitForMessage(MessageId::ShipForcedFire); });
    AddCustomAlert([this] { return Delay(3); });
    AddCustomAlert([this] {
        tutorial_.TurnOnConstructor();
        constructor_.Show();
        return engine::Promise<void>::Resolved();
    });
    Speech("mentor", "tutorConstructor", 0, [this] { return WaitForMessage(MessageId::ShipReleased); });
    Speech("mentor", "drag", 0, [this] { return WaitForMessage(MessageId::ShipMerged); });
    AddCustomAlert([this] {
        Screens::OpenMenu(screen::kGameMenu);
        ProfileData& profile = Profile::Data();
        // Set before the save, so the finished introduction is in the profile before the first
        // world starts.
        profile.introPassed = true;
        Report("IntroPassed");
        Profile::SaveLocalProfile();
        tutorial_.End();
        FleetChanged();  // all the slots open
        StartWorld(1);
        return engine::Promise<void>::Resolved();
    });
}

}  // namespace nf
