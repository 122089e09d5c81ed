#pragma once
// The AutoSave module: saves the profile locally and to the cloud copy every 60 seconds of
// game time, when the app loses focus and when it quits. Static, main thread only.
#include <functional>
#include <string>

#include "framework/Common.h"
#include "platform/Promise.h"

namespace nf {

class AutoSave {
public:
    static constexpr double kPeriodSeconds = 60;

    // Creates the module's own scene object with its AutoSaveContainer.
    static engine::Promise<void> Initialize();
    // The local save, then the cloud copy's.
    static void ForceSave();
    static void OnQuit();
    static void OnFocusChanged(bool focused);

    // The cloud copy's save, installed by the cloud sync; without one only the local file is
    // written.
    using CloudSave = std::function<void()>;
    static void SetCloudSave(CloudSave save);

    static void ResetForTests() { SetCloudSave({}); }
};

// Ticks the autosave on its scene object for as long as the object lives.
class AutoSaveContainer : public Common {
public:
    std::string TypeName() const override { return "AutoSaveContainer"; }
    void Awake() override;
    void Tick();
};

}  // namespace nf
