#include "profile/ProfileFileKeeper.h"

#include "platform/Log.h"
#include "platform/system/Storage.h"
#include "values/GameUtils.h"
#include "values/TextFile.h"

namespace nf {
namespace {

std::string PathOf(const std::string& name) { return PersistentDataPath() + "/" + name; }

}  // namespace

bool ProfileFileKeeper::Exists(const std::string& name) const { return engine::storage::Exists(PathOf(name)); }

void ProfileFileKeeper::FoundUnreadable(const std::string& name) {
    if (Exists(name)) unreadable_.insert(name);
}

void ProfileFileKeeper::PrepareOverwrite() {
    while (!unreadable_.empty()) {
        const std::string name = *unreadable_.begin();
        if (Exists(name)) MoveAside(name);
        unreadable_.erase(name);
    }
    if (mainGood_ && Exists(fileName_)) BackUpMain();
}

std::string ProfileFileKeeper::FreeCorruptName(const std::string& name) const {
    const std::string stem = name + kCorruptInfix + std::to_string(GameUtils::GetCurrentTimestamp());
    std::string candidate = stem;
    for (int n = 2; Exists(candidate); ++n) candidate = stem + "-" + std::to_string(n);
    return candidate;
}

void ProfileFileKeeper::MoveAside(const std::string& name) const {
    const std::string aside = FreeCorruptName(name);
    std::string error;
    if (!engine::storage::MoveAside(PathOf(name), PathOf(aside), &error))
        throw TextFileError("Cannot keep the unreadable " + name + " aside, so it is not overwritten: " + error);
    engine::log::Info("Unreadable " + name + " kept as " + aside);
}

void ProfileFileKeeper::BackUpMain() const {
    const engine::storage::TextResult current = engine::storage::ReadText(PathOf(fileName_));
    std::string error = current.error;
    if (current.text && engine::storage::WriteTextAtomic(PathOf(BackupName()), *current.text, &error)) return;
    engine::log::Error("Cannot back " + fileName_ + " up to " + BackupName() + ": " + error);
}

void ProfileFileKeeper::Forget() {
    mainGood_ = false;
    unreadable_.clear();
}

}  // namespace nf
