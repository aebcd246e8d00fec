/*
 * Builds the two refusal messages from the limits themselves, so the text follows when a limit
 * changes.
 */
#include "engine/core/JsonBounds.h"

namespace engine
{

std::string JsonBounds::TooDeep()
{
    return "nested more than " + std::to_string(MaxDepth) + " levels deep";
}

std::string JsonBounds::TooLarge(std::size_t _bytes)
{
    return std::to_string(_bytes) + " bytes, more than the " + std::to_string(MaxBytes) +
           " a document may have";
}

} // namespace engine
