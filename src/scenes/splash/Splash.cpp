/*
 * Runs the starter screen: a routine begun in Awake starts the framework after a short wait, while
 * Update polls its progress frame by frame. Update eases the bar, offers the tap prompt once its
 * conditions hold together, and asks the remote check whether a dialog is due. The flags started
 * and updateAction are set and not cleared here, so prompt and dialog are each raised once. Play
 * is reached from the prompt or from the dialog's cancel button and loads the game scene.
 */
#include "scenes/splash/Splash.h"

#include <algorithm>
#include <stdexcept>

#include "config/ConfigData.h"
#include "config/ConfigModule.h"
#include "config/RemoteConfig.h"
#include "framework/Anchor.h"
#include "framework/Game.h"
#include "framework/Localization.h"
#include "framework/Log.h"
#include "framework/Music.h"
#include "framework/SceneLoader.h"
#include "framework/Sound.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/system/App.h"
#include "framework/Screens.h"
#include "values/GameUtils.h"

namespace nf {
namespace {

// Reading the host before it is started would start it early (its first use runs Init), and
// the splash means to give the first frame a second of its own.
float FrameworkProgress() { return Game::Inited() ? Game::InitializingProgress() : 0.0f; }

bool DialogOpen() { return Screens::Current() != nullptr; }

// The framework's Delay runs on the root, and asking for the root starts the host at once;
// the wait runs on the splash itself instead.
engine::Routine StartFrameworkAfter(double seconds) {
    co_await engine::WaitForSeconds{seconds};
    Game::Init();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

std::string CurrentRecordLink() {
    if (!Config::HasData()) return {};
    return Config::Data().updateLinks.Get(GameUtils::GetCurrentPlatform(), std::string());
}

}  // namespace

std::string SplashVersionLine(const std::string* recordVersion, const std::string& appVersion) {
    if (!recordVersion) return {};
    std::string line = Localization::Translate("ui.version") + " " + *recordVersion;
    if (*recordVersion != appVersion) line += " (" + appVersion + ")";
    return line;
}

void Splash::Awake() {
    StartRoutine(StartFrameworkAfter(kStartDelay));
}

void Splash::Start() {
    SetActive(tapToPlay, false);
    Music::Play(kMusic);
}

void Splash::Update() {
    const float dt = static_cast<float>(engine().Time().deltaTime);
    timer = std::max(0.0f, timer - dt);
    const float progress = FrameworkProgress();
    float fill = 0;
    if (engine::ui::Image* image = sliderFill.get()) {
        // Moves the bar by a share of the remaining gap. At dt 0.02 the share is 0.1, so a full
        // target takes it from 0 to 0.1 and then 0.19. The clamp stops a slow frame from
        // overshooting: from dt 0.2 upward the bar lands exactly on the target.
        image->fillAmount += (progress - image->fillAmount) * std::clamp(dt * kFillSpeed, 0.0f, 1.0f);
        fill = image->fillAmount;
    }
    if (engine::ui::RichText* text = meta.get()) text->text = Game::Inited() ? Game::Meta() : std::string();
    // The eased bar approaches 1 without quite reaching it, so the test is against kReadyFill
    // instead of 1. Since fill stays 0 without a slider image, sliderFill has to be assigned for
    // the prompt to appear.
    if (progress >= 1 && !DialogOpen() && !RemoteConfig::HoldsPlay() && fill >= kReadyFill && !started && timer <= 0) {
        started = true;
        SetActive(tapToPlay, true);
        SetActive(slider, false);
    }
    if (!updateAction) RaiseUpdateDialog();
    RefreshVersionLine();
}

void Splash::RaiseUpdateDialog() {
    const UpdateStatusData status = RemoteConfig::UpdateStatus();
    if (status == UpdateStatusData::UpdateRequired) {
        updateAction = true;
        UpdateRequired(RemoteConfig::UpdateLink());
    } else if (status == UpdateStatusData::UpdateAvailable) {
        updateAction = true;
        UpdateAvailable(RemoteConfig::UpdateLink());
    }
}

void Splash::RefreshVersionLine() {
    engine::ui::RichText* text = version.get();
    if (!text) return;
    const std::string* recordVersion = Config::HasData() ? &Config::Data().version : nullptr;
    text->text = SplashVersionLine(recordVersion, ApplicationVersion());
}

void Splash::UpdateRequired(const std::string& link) {
    Log::Message("------------------- HELL");
    OpenUpdatePopup(link, "ui.updateRequired", "ui.updateRequiredDesc", false);
}

void Splash::UpdateAvailable(const std::string& link) {
    OpenUpdatePopup(link, "ui.updateAvailable", "ui.updateAvailableDesc", true);
}

void Splash::OpenUpdatePopup(const std::string& link, const char* titleKey, const char* descriptionKey,
                             bool cancellable) {
    // The link is stored because the update button is pressed later, when this call's argument is
    // gone. The texts are set on each opening, since the required and the optional update share
    // one popup; the cancel button is what lets a player decline.
    updateLink = link;
    Screens::OpenAsIs(kUpdatePopup);
    if (engine::ui::RichText* t = title.get()) t->text = Localization::Translate(titleKey);
    if (engine::ui::RichText* d = description.get()) d->text = Localization::Translate(descriptionKey);
    SetActive(cancelButton, cancellable);
}

void Splash::UpdateApplication() {
    const std::string link = updateLink.empty() ? CurrentRecordLink() : updateLink;
    // The link comes from the server: the opener refuses anything but a web address.
    if (!engine::app::OpenUrl(link)) engine::log::Error("Cannot open the update link '" + link + "'");
}

// The dialog is closed first. If the framework is still loading, nothing more happens here, and
// Update offers the tap prompt later, now that no dialog blocks it.
void Splash::PlayWithoutUpdate() {
    Screens::Close();
    if (FrameworkProgress() >= 1) Play();
}

void Splash::Play() {
    if (RemoteConfig::HoldsPlay()) return;  // this version may not be played any more
    Anchor::ResetAnchors();
    // A failed load is logged and answered with a sound instead of letting the exception escape
    // into the button's listener.
    try {
        SceneLoader::LoadScene(kGameScene);
    } catch (const std::exception& e) {
        engine::log::Error(std::string("Cannot load the game scene: ") + e.what());
        Sound::Play("error");
    }
}

}  // namespace nf
