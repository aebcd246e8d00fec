#include "engine/reflect/AssetReference.h"

#include "engine/reflect/DataFolder.h"
#include "engine/reflect/Fields.h"

namespace engine
{

bool AssetReference::RuntimeKeyIsValid() const
{
    if (runtimeKey.empty() || runtimeKey.front() == '/' || runtimeKey.front() == '\\')
        return false;
    if (runtimeKey.find('\\') != std::string::npos || runtimeKey.find(':') != std::string::npos)
        return false;
    // No ".." segment: a key never reaches outside data/.
    std::size_t start = 0;
    while (start <= runtimeKey.size())
    {
        std::size_t slash = runtimeKey.find('/', start);
        std::size_t end = slash == std::string::npos ? runtimeKey.size() : slash;
        std::string_view segment(runtimeKey.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}

void AssetReference::Reflect(Fields& _fields)
{
    _fields.Field("assetGUID", assetGUID);
    _fields.Field("runtimeKey", runtimeKey);
    // A mistyped key would only show when the game first asks for the asset; data checks catch it here.
    if (_fields.IsReading() && !runtimeKey.empty() && !DataFolder::Exists(runtimeKey))
        _fields.Report("runtimeKey", "no asset file at '" + runtimeKey + "' under the data folder");
}

} // namespace engine
