#pragma once
#include <string>
#include <typeinfo>

namespace nf {

// The readable C++ name of a type, namespaces dropped ("nf::CommonList<int>" -> "CommonList<int>").
std::string ShortClassName(const std::type_info& type);

}  // namespace nf
