/*
 * Names a type by trying the registered component names, then the data asset names, then the C++
 * ABI demangler.
 */
#include "engine/reflect/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

std::string ReadableTypeName(const std::type_info& _type)
{
    if (std::string_view registered = TypeRegistry::ComponentTypeName(_type); !registered.empty())
        return std::string(registered);
    if (std::string_view registered = TypeRegistry::DataAssetTypeName(_type); !registered.empty())
        return std::string(registered);
    int status = 0;
    // The demangler allocates its result with malloc, so std::free must release it; on failure the
    // raw type_info name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(_type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(_type.name());
}

} // namespace engine
