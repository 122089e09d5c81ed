/*
 * Demangles a type's name and cuts off its leading namespaces.
 */
#include "framework/ClassName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace nf {

std::string ShortClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Namespaces of the outer name only: template arguments keep theirs.
    const auto templateStart = name.find('<');
    // Searching backwards from the first '<' turns a::B<c::D> into B<c::D>; without a '<' the
    // whole name is searched.
    const auto lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos && (templateStart == std::string::npos || lastScope < templateStart))
        name.erase(0, lastScope + 2);
    return name;
}

}  // namespace nf
