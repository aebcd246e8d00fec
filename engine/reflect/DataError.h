#pragma once
#include <string>

namespace engine
{

// One problem found in designer data: which file, which object in it, which field, and what is wrong.
struct DataError
{
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;

    // "Scenes/MenuScene.scene.json: Canvas/PlayButton: Button.target: no object at 'Canvas/Ply'"
    std::string ToString() const;
};

} // namespace engine
