#pragma once
// One data folder for the whole game. The engine's storage folder (the --data-dir flag, or the
// XDG default) is the source; the value layer's text files are pointed at it, so "config.json",
// "profile.json" and their backups always live side by side.
namespace nf {

void UseStorageDataFolder();

}  // namespace nf
