#pragma once
// The starter scene's component: starts the framework a second after it is created, follows
// the modules' activation on a progress bar, raises the update dialog the remote check asks
// for (once per start), and lets the player in once everything is active and no dialog is open.
#include <string>

#include "framework/Common.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace nf {

class Splash : public Common {
public:
    static constexpr const char* kUpdatePopup = "UpdatePopup";
    static constexpr const char* kGameScene = "sapce";
    static constexpr const char* kMusic = "splash";
    static constexpr float kStartDelay = 1;
    static constexpr float kFillSpeed = 5;
    static constexpr float kReadyFill = 0.95f;

    float timer = kStartDelay;
    engine::Ref<engine::ui::Image> sliderFill;
    engine::Ref<engine::GameObject> slider;
    engine::Ref<engine::ui::RichText> version;
    std::string updateLink;
    engine::Ref<engine::ui::RichText> title;
    engine::Ref<engine::ui::RichText> description;
    engine::Ref<engine::GameObject> cancelButton;
    engine::Ref<engine::ui::RichText> meta;
    bool started = false;
    engine::Ref<engine::GameObject> tapToPlay;
    bool updateAction = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void UpdateRequired(const std::string& link);
    void UpdateAvailable(const std::string& link);
    // The stored link, or the current record's own one when the remote text had none.
    void UpdateApplication();
    void PlayWithoutUpdate();
    void Play();

private:
    void RaiseUpdateDialog();
    void OpenUpdatePopup(const std::string& link, const char* titleKey, const char* descriptionKey, bool cancellable);
    void RefreshVersionLine();
};

// The version line: empty without a configuration record; the record's version, followed by
// the application's in parentheses when the two differ.
std::string SplashVersionLine(const std::string* recordVersion, const std::string& appVersion);

}  // namespace nf
