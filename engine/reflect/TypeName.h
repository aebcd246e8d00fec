#pragma once
#include <string>
#include <typeinfo>

namespace engine
{

// A readable name of a C++ type for messages: the registered name when there is one, else the
// demangled C++ name.
std::string ReadableTypeName(const std::type_info& _type);

} // namespace engine
