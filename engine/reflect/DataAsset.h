#pragma once
#include <string>

namespace engine
{

class Fields;

// A designer-made record (a car, a race event, a track, settings) read from a JSON file under data/.
// Loaded once per path through the data-asset cache and shared by pointer; the cache owns it.
class DataAsset
{
public:
    virtual ~DataAsset();
    virtual void Reflect(Fields& _fields);

    // The asset name: the file name without ".asset.json".
    std::string name;
    // The path under data/ it was loaded from; empty for an asset made in code.
    std::string path;
};

} // namespace engine
