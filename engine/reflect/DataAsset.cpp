/*
 * Gives the base record its defaults; its Reflect reads no fields.
 */
#include "engine/reflect/DataAsset.h"

namespace engine
{

DataAsset::~DataAsset() = default;

void DataAsset::Reflect(Fields&) {}

} // namespace engine
