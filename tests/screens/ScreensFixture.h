/*
 * Runs the game scene with its outward effects replaced by recorders, so that a test acts as a
 * player would and then reads what happened. The constructor redirects the shared assets, sound,
 * web address launcher and ad network before the game runs, and the destructor puts the assets and
 * the launcher back. A test calls Start first; after that it opens screens, taps by position or
 * sends the back key, and drives advertisements through the scripted network. What the screens did
 * is then read from the recorded sounds and addresses, the analytics file and the profile.
 */
#pragma once
// The real game scene (see SceneTest) with what the screens talk to made observable: an ad
// network the test drives, the sounds played, the analytics events written, the web addresses
// opened (none really is) and a small language file of the test's own.
#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../framework/AudioFixture.h"
#include "../gameplay/SceneFixture.h"
#include "../services/ScriptedAdNetwork.h"
#include "../services/ServicesFixture.h"
#include "framework/Screens.h"
#include "framework/Rx.h"
#include "platform/input/BackActions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panels.h"
#include "platform/ui/RichText.h"
#include "services/Ads.h"

namespace nf::test {

class ScreensTest : public SceneTest {
protected:
    // Tests compare against these very words, so a change here changes what they must expect. {1}
    // is where a value goes: "Merge {1}" with a target of 10 becomes "Merge
    // <color=yellow>10</color>".
    static constexpr const char* kLanguageFile = R"({
        "ui.willbeunlocked": "Opens at level {1}",
        "prestige.notAvailable": "From world {1}",
        "ui.claimx": "Claim",
        "ui.reward": "Reward",
        "ui.offlineIncome": "While away",
        "idle.MainMoneyIdle": "Fleet", "quest.Merge": "Merge {1}",
        "ui.watchvideo": "Watch",
        "ui.videonotavailable": "No video",
        "time.hour": "h", "time.minute": "m", "time.second": "s", "time.day": "d"
    })";

    // The asset root is shared by the whole process, so the old one is remembered before it is
    // replaced and is restored by the destructor.
    ScreensTest() : previousAssets_(engine::Assets::Shared().Root()) {
        const auto assets = data.Path() / "assets";
        std::filesystem::create_directories(assets / "Localization");
        std::ofstream(assets / "Localization" / "en-US.json") << kLanguageFile;
        engine::Assets::Shared().SetRoot(assets);
        engine::Audio::Open(true);
        // The names tests may ask Played about. Each gets a 0.05 s wave made in memory, so no
        // sound files are needed.
        for (const char* sound : {"error", "buy", "boss", "reward", "rewardpopover", "ChestItem", "chest"})
            engine::Assets::Shared().RegisterSound(std::string("Sounds\\") + sound, {"wav", Wav(0.05)});
        Sound::SetOneShot([this](engine::AudioSource&, const std::shared_ptr<engine::AudioClip>& clip, float) {
            // Clip names carry the folder prefix, which is cut off here so that tests can ask for
            // "buy" alone.
            sounds.push_back(clip->Name().substr(std::string(Sound::kPrefix).size()));
        });
        // Reads launchSucceeds at the time of the launch, so a test can change it between two
        // launches. The address is recorded even when the launch is reported as failed.
        engine::app::SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return launchSucceeds;
        });
        auto owned = std::make_unique<ScriptedAdNetwork>();
        // The plain pointer is taken before ownership moves to Ads; afterwards the fixture can
        // steer the network but must not delete it.
        network = owned.get();
        Ads::UseNetwork(std::move(owned));
        Game::Registry().Provide("Ads", {.Initialize = &Ads::Initialize, .OnQuit = {}, .OnFocusChanged = {}});
        Game::Registry().Provide("Sound", {.Initialize = &Sound::Initialize, .OnQuit = {}, .OnFocusChanged = {}});
    }
    ~ScreensTest() override {
        // The launcher captured this fixture, so it is removed before the fixture's members are
        // destroyed.
        engine::app::SetUrlLauncher(nullptr);
        engine::Audio::Close();
        engine::Assets::Shared().SetRoot(previousAssets_);
    }

    // The game screen after the intro, the ad network up with nothing loaded yet.
    void Start() {
        // The order counts: the game must be running before the network can report that it has
        // finished initializing, and only then is Ads expected to be active. The sounds are
        // cleared last, so nothing from the intro is counted in a test.
        StartPlaying();
        network->FinishInitialize();
        ASSERT_TRUE(Game::Root()->IsActivated("Ads"));
        sounds.clear();
    }

    // ---- advertisements ----
    void SetAdReady(bool ready) { network->LastRewarded().record->loaded = ready; }
    // Sums over every advertisement made so far, because the one shown need not be the newest.
    int AdsShown() const {
        int shows = 0;
        for (const auto& ad : network->rewarded) shows += ad.record->shows;
        return shows;
    }
    // Searches from the newest backwards and skips those that were never shown, such as one
    // created after the advertisement on screen. Gives null when none has been shown.
    const ScriptedAd<engine::ads::RewardedAdHandlers>* ShownAd() const {
        for (auto it = network->rewarded.rbegin(); it != network->rewarded.rend(); ++it)
            if (it->record->shows > 0) return &*it;
        return nullptr;
    }
    // The player watches the advertisement on screen to the end; its promise resolves 0.5 s later.
    void WatchAd() {
        ASSERT_NE(ShownAd(), nullptr);
        // The reward has to be raised before the closing: a closing without it is just what
        // CloseAdEarly uses for an advertisement broken off.
        ShownAd()->Raise(&engine::ads::RewardedAdHandlers::userEarnedReward);
        ShownAd()->Raise(&engine::ads::RewardedAdHandlers::closed);
        RunFor(0.6);
    }
    // Closed before the end; the request is rejected 1 s later.
    void CloseAdEarly() {
        ASSERT_NE(ShownAd(), nullptr);
        ShownAd()->Raise(&engine::ads::RewardedAdHandlers::closed);
        RunFor(1.1);
    }

    // ---- screens ----
    void Open(const std::string& popup, ModelObject model = {}) {
        Screens::Open(popup, std::move(model));
        Frames(1);
    }
    engine::GameObject* Current() const { return engine::ui::Panels::Instance().CurrentPopup(); }
    // Hidden screens are found too, since they wait inactive in the scene. A wrong name throws
    // with that name, so callers can use the reference unchecked.
    engine::GameObject& Screen(const std::string& name) {
        engine::GameObject* object = engine.FindIncludingInactive(name);
        if (!object) throw std::logic_error("no screen " + name);
        return *object;
    }
    template <class T>
    T& View(const std::string& name) {
        T* view = Screen(name).GetComponent<T>();
        if (!view) throw std::logic_error(name + " has no such view");
        return *view;
    }
    engine::GameObject& Child(const std::string& screen, const std::string& child) {
        engine::GameObject* object = Screen(screen).FindChild(child);
        if (!object) throw std::logic_error(screen + " has no " + child);
        return *object;
    }
    // A finger tap on the middle of `node`, then a frame.
    void Press(const engine::GameObject& node) {
        // The tap goes in by position and not to the node, so the node must be laid out, visible
        // and not covered for it to be the one pressed. Down and up fall into the same frame at
        // the same point, which leaves no movement that could pass for a drag.
        const engine::Vec2 at = engine::ui::ScreenCenterOf(node);
        input.InjectPointerDown(0, at);
        input.InjectPointerUp(0, at);
        Frames(1);
    }
    void Press(const std::string& screen, const std::string& button) { Press(Child(screen, button)); }
    void Back() {
        input.InjectKey(engine::Key::Escape);
        Frames(1);
    }
    static std::string TextOf(const engine::GameObject& node) {
        // Searches the node and what lies below it, inactive parts included. When there is no
        // text, the marker shows up in the failed comparison instead of a null being followed.
        const auto* text = node.GetComponentInChildren<engine::ui::RichText>(true);
        return text ? text->text.str() : "<no text>";
    }

    // The texts of listed items (chest items, by their animated part), in order.
    static std::vector<std::string> ItemTexts(const std::vector<engine::Ref<engine::GameObject>>& items) {
        std::vector<std::string> texts;
        // A destroyed item keeps its place in the list as a marker, so the texts after it do not
        // shift.
        for (const auto& item : items) texts.push_back(item ? TextOf(*item) : "<gone>");
        return texts;
    }
    static double Held(EntityId id) { return Profile::Data()[id]; }

    // ---- what the screens did ----
    int Played(const std::string& sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> names;
        // Reads the file anew on each call, one JSON object per line in the order written, so
        // back() is the latest event. A line that is not valid JSON throws.
        std::istringstream in(data.Read("analytics-events.jsonl"));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) names.push_back(nlohmann::json::parse(line)["name"]);
        return names;
    }
    int* CountMessages(MessageId message) {
        // Each counter has its own allocation, so the pointer held by the subscription and by the
        // caller stays good while the list grows. It ends with the fixture.
        counters_.push_back(std::make_unique<int>(0));
        int* count = counters_.back().get();
        Rx::Subscribe(message, [count](const std::any&) { ++*count; });
        return count;
    }

    ServicesStatics services;
    ScriptedAdNetwork* network = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::string> opened;
    bool launchSucceeds = true;

private:
    std::filesystem::path previousAssets_;
    std::vector<std::unique_ptr<int>> counters_;
};

}  // namespace nf::test
