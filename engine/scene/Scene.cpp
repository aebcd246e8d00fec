/*
 * Answers questions about a scene by looking its handle up in SceneManager; the value holds no
 * other state.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine
{

bool Scene::IsValid() const
{
    return SceneManager::IsSceneLoaded(sceneHandle);
}
bool Scene::isLoaded() const
{
    return SceneManager::IsSceneLoaded(sceneHandle);
}

// Works for unloaded scenes too, since the manager keeps their details until its reset; an unknown
// handle gives an empty string.
std::string Scene::name() const
{
    const SceneManager::SceneInfo* info = SceneManager::Find(sceneHandle);
    return info ? info->name : std::string();
}

std::string Scene::path() const
{
    const SceneManager::SceneInfo* info = SceneManager::Find(sceneHandle);
    return info ? info->path : std::string();
}

int Scene::buildIndex() const
{
    const SceneManager::SceneInfo* info = SceneManager::Find(sceneHandle);
    return info ? info->buildIndex : -1;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> out;
    if (!isLoaded())
        return out;
    // Roots are not stored per scene: each call scans the engine's root objects, and rootCount
    // pays the same cost.
    for (GameObject* root : Engine::RootObjects())
        if (root->scene() == sceneHandle)
            out.push_back(root);
    return out;
}

int Scene::rootCount() const
{
    return static_cast<int>(GetRootGameObjects().size());
}

} // namespace engine
