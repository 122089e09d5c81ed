/*
 * Opens a shared library and looks up its symbols; error_ keeps the first failure, so a failed
 * load is not overwritten by the lookups after it.
 */
#include "platform/LoadedLibrary.h"

#include <dlfcn.h>

namespace engine {

LoadedLibrary::LoadedLibrary(const char* soname) : soname_(soname) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* why = dlerror();
    error_ = why ? why : soname_ + " cannot be loaded";
}

void* LoadedLibrary::Symbol(const char* symbol) {
    void* found = handle_ ? dlsym(handle_, symbol) : nullptr;
    if (!found && error_.empty()) error_ = soname_ + " lacks " + symbol;
    return found;
}

}  // namespace engine
