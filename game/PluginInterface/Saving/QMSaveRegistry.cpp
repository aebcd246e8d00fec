/*
 * Owns the value objects behind every key and finds them again for Bind. Each lives in one map
 * from its first binding until Reset, so references handed out stay good that long.
 */
#include "game/PluginInterface/Saving/QMSaveRegistry.h"

#include <cstdlib>
#include <cxxabi.h>

#include "engine/core/Engine.h"

namespace
{
std::map<std::string, std::unique_ptr<QMSaveBase>>& Entries()
{
    static std::map<std::string, std::unique_ptr<QMSaveBase>> entries;
    return entries;
}

// Ties Reset to the engine reset during static setup; the constant serves no other purpose.
[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook([] { QMSaveRegistry::Reset(); }), true);
} // namespace

engine::Event<const std::string&> QMSaveRegistry::onKeyChanged;

QMSaveBase* QMSaveRegistry::Find(const std::string& _key)
{
    auto it = Entries().find(_key);
    return it == Entries().end() ? nullptr : it->second.get();
}

std::vector<QMSaveBase*> QMSaveRegistry::All()
{
    std::vector<QMSaveBase*> out;
    out.reserve(Entries().size());
    for (auto& [key, value] : Entries())
        out.push_back(value.get());
    return out;
}

// The objects stay in place and only forget their loaded state, so references from Bind remain
// usable and the next read goes to the store.
void QMSaveRegistry::InvalidateAll()
{
    for (auto& [key, value] : Entries())
        value->Invalidate();
}

std::string QMSaveRegistry::ClassName(const std::type_info& _type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(_type.name(), nullptr, nullptr, &status);
    // If the name cannot be demangled, the raw type name is used. The demangled buffer comes from
    // malloc, hence the free below, which also accepts null.
    std::string name = status == 0 && demangled ? demangled : _type.name();
    std::free(demangled);
    return name;
}

std::string QMSaveRegistry::ClashMessage(const std::string& _key, const std::type_info& _registered,
                                         const std::type_info& _requested)
{
    return "QMSave:: key '" + _key + "' is already registered as " + ClassName(_registered) +
           " but was requested as " + ClassName(_requested) + ". A key must map to a single type.";
}

// References obtained from Bind dangle after this, and listeners must subscribe again.
void QMSaveRegistry::Reset()
{
    Entries().clear();
    onKeyChanged.Clear();
}

void QMSaveRegistry::Add(std::unique_ptr<QMSaveBase> _value)
{
    std::string key = _value->Key();
    // Assigning over a bound key would destroy its object; Bind gets here only after Find returned
    // null.
    Entries()[key] = std::move(_value);
}
