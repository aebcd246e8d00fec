#pragma once
#include <string>
#include <vector>

namespace engine
{

class GameObject;

// A small value naming one loaded (or once loaded) scene. Its queries ask the scene manager, so a kept
// value reads isLoaded() false once its scene is unloaded.
class Scene
{
public:
    Scene() = default;
    explicit Scene(int _handle) : sceneHandle(_handle) {}

    int handle() const { return sceneHandle; }
    // True while the manager knows the scene (loaded now).
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    // The data file, e.g. "Scenes/MenuScene.scene.json".
    std::string path() const;
    // The index in the build list; -1 for scenes loaded by name that are not in it.
    int buildIndex() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;

    bool operator==(const Scene&) const = default;

private:
    static constexpr int InvalidHandle = -2;
    int sceneHandle = InvalidHandle;
};

} // namespace engine
