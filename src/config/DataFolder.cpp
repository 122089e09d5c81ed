/*
 * Hands the engine's storage folder to the text file helpers.
 */
#include "config/DataFolder.h"

#include "platform/system/Storage.h"
#include "values/TextFile.h"

namespace nf {

void UseStorageDataFolder() { SetPersistentDataPath(engine::storage::DataFolder()); }

}  // namespace nf
