/*
 * Runs one save routine from a repeating timer, on loss of focus and on quitting: the local
 * profile first, then the installed cloud hook. Losing focus and quitting also call FlushSaves,
 * which the timer leaves out.
 */
#include "profile/AutoSave.h"

#include "framework/Log.h"
#include "framework/LumoraModule.h"
#include "profile/ProfileModule.h"

namespace nf {
namespace {

AutoSave::CloudSave& CloudSaveStorage() {
    static AutoSave::CloudSave save;
    return save;
}

}  // namespace

engine::Promise<void> AutoSave::Initialize() {
    LumoraModule::CreateSceneObject()->AddComponent<AutoSaveContainer>();
    return engine::Promise<void>::Resolved();
}

void AutoSave::ForceSave() {
    Profile::SaveLocalProfile();
    // Without an installed hook the std::function tests false; calling it empty would throw
    // std::bad_function_call.
    if (const CloudSave& cloud = CloudSaveStorage()) cloud();
}

void AutoSave::OnQuit() {
    Log::Message("Autosave");
    ForceSave();
    Profile::FlushSaves();
}

void AutoSave::OnFocusChanged(bool focused) {
    if (focused) return;
    ForceSave();
    Profile::FlushSaves();
}

void AutoSave::SetCloudSave(CloudSave save) { CloudSaveStorage() = std::move(save); }

void AutoSaveContainer::Awake() {
    InvokeRepeating([this] { Tick(); }, AutoSave::kPeriodSeconds, AutoSave::kPeriodSeconds);
}

void AutoSaveContainer::Tick() { AutoSave::ForceSave(); }

}  // namespace nf
