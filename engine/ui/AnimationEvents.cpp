#include "engine/ui/AnimationEvents.h"

#include <map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine
{
namespace
{
// Registrations run from static objects in other files, so the table is built on first use.
std::map<std::string, std::vector<AnimationEvents::Receiver>, std::less<>>& Table()
{
    static std::map<std::string, std::vector<AnimationEvents::Receiver>, std::less<>> table;
    return table;
}
} // namespace

void AnimationEvents::Add(std::string_view _function, Receiver _receiver)
{
    Table()[std::string(_function)].push_back(std::move(_receiver));
}

int AnimationEvents::Dispatch(GameObject* _target, std::string_view _function, int _argument)
{
    if (!_target)
        return 0;
    int ran = 0;
    auto it = Table().find(_function);
    if (it != Table().end())
    {
        // The list may grow while an operation runs; walk it by index.
        for (std::size_t i = 0; i < _target->components().size(); ++i)
        {
            Component* c = _target->components()[i].get();
            if (c->IsDestroyed())
                continue;
            for (const Receiver& r : it->second)
                if (r(*c, _argument))
                    ++ran;
        }
    }
    if (ran == 0)
        Debug::LogWarning("Animation event '" + std::string(_function) + "' has no receiver on '" +
                          _target->Path() + "'");
    return ran;
}

} // namespace engine
