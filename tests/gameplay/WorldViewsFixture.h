#pragma once
// The real game scene for the views around the field, over a catalogue of the test's own.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../framework/AudioFixture.h"
#include "SceneFixture.h"
#include "framework/Sound.h"
#include "gameplay/WorldThumb.h"
#include "platform/ui/Image.h"

namespace nf::test {

// The real scene over a catalogue of the test's own: every picture is a small blank one named
// by its path, and the effects played are recorded.
class WorldViewsTest : public SceneTest {
protected:
    WorldViewsTest() {
        GameAssets::ResetForTests();
        engine::Audio::Open(true);
        catalogue.AddImageResolver([](const std::string&) { return std::make_shared<engine::Image>(4, 4); });
        for (const char* sound : {"Sounds\\error", "Sounds\\newworld"})
            catalogue.RegisterSound(sound, {"wav", Wav(0.1)});
        GameAssets::UseCatalogue(&catalogue);
    }
    ~WorldViewsTest() override {
        Sound::ResetForTests();
        GameAssets::ResetForTests();
        engine::Audio::Close();
    }
    void Play(int startWorld, int perSegment = 0) {
        StartScene([startWorld, perSegment](ProfileData& p) {
            if (perSegment > 0) {
                ConfigData config = Config::Data();
                config.worldsInSegment = perSegment;
                ASSERT_TRUE(Config::SetData(config));
            }
            p.introPassed = true;
            p.world = startWorld;
        });
        Sound::Initialize();
        Sound::SetOneShot([this](engine::AudioSource&, const std::shared_ptr<engine::AudioClip>& clip, float) {
            played.push_back(clip->Name());
        });
        Frames(2);
    }
    void ChangeWorld(int to) {
        Profile::Data().world = to;
        Rx::Publish(MessageId::WorldChanged, to);
        Frames(2);  // the old views go at the end of the frame; the new ones lay out and centre
    }
    void TapAt(engine::Vec2 at) {
        input.InjectPointerDown(0, at);
        input.InjectPointerUp(0, at);
        Frames(1);
    }
    void TapCentre() { TapAt(engine::Vec2{renderer.ViewportWidth() / 2.0f, renderer.ViewportHeight() / 2.0f}); }
    void Escape() {
        input.InjectKey(engine::Key::Escape);
        Frames(1);
    }
    static std::string OpenPopupName() {
        const engine::GameObject* open = engine::ui::Panels::Instance().CurrentPopup();
        return open ? open->name() : "";
    }
    template <class View>
    View& ViewOf(const char* object) {
        engine::GameObject* node = engine.FindIncludingInactive(object);
        View* view = node ? node->GetComponent<View>() : nullptr;
        if (!view) throw std::logic_error(std::string("no such view on ") + object);
        return *view;
    }
    std::vector<WorldThumb*> Thumbs() { return engine.Find("SpaceMap")->GetComponentsInChildren<WorldThumb>(); }
    std::vector<std::string> ChildNames(const char* object) {
        std::vector<std::string> names;
        for (const auto& child : engine.Find(object)->children()) names.push_back(child->name());
        return names;
    }
    static std::string SpriteName(const engine::ui::Image* image) {
        return image && image->sprite ? image->sprite->Name() : "";
    }

    engine::Assets catalogue;
    std::vector<std::string> played;
};

}  // namespace nf::test
