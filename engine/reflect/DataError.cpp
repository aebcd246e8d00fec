/*
 * Builds the one-line text, leaving out an empty object path or field along with its separator.
 */
#include "engine/reflect/DataError.h"

namespace engine
{

std::string DataError::ToString() const
{
    std::string out = file.empty() ? std::string("<data>") : file;
    if (!objectPath.empty())
        out += ": " + objectPath;
    if (!field.empty())
        out += ": " + field;
    out += ": " + message;
    return out;
}

} // namespace engine
