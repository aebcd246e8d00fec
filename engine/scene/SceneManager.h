#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/Scene.h"

namespace engine
{

class AsyncOperation;

// Scenes are documents under data/Scenes/: "<Name>.scene.json". The build list,
// data/Scenes/BuildScenes.json ({"scenes": ["Prepreloader", "Preloader", ...]}), gives each listed
// scene its build index; other scenes load by name.
//
// Asynchronous loads and unloads run one at a time, in request order (higher priority first among those
// not started), in the frame's scene-loading step. Each takes loadLatencyFrames frames once started
// (at least one), so it completes on a later frame than the one that asked. Every completed load
// resets the time since level load. Before any load the engine has one untitled scene (handle 0).
class SceneManager
{
public:
    // Immediate loads, for tests and tools. An unknown scene logs an error and returns an invalid Scene.
    static Scene LoadScene(int _buildIndex, LoadSceneMode _mode = LoadSceneMode::Single);
    static Scene LoadScene(std::string_view _name, LoadSceneMode _mode = LoadSceneMode::Single);

    // Never null: a scene that cannot be loaded gives an operation that completes as failed (and logs).
    static AsyncOperation* LoadSceneAsync(int _buildIndex, LoadSceneMode _mode = LoadSceneMode::Single);
    static AsyncOperation* LoadSceneAsync(std::string_view _name,
                                          LoadSceneMode _mode = LoadSceneMode::Single);
    static AsyncOperation* UnloadSceneAsync(std::string_view _name);
    static AsyncOperation* UnloadSceneAsync(int _buildIndex);
    static AsyncOperation* UnloadSceneAsync(Scene _scene);

    // False (and nothing changes) for a scene that is not loaded.
    static bool SetActiveScene(Scene _scene);
    static Scene GetActiveScene();
    // The first loaded scene of that name; invalid when none.
    static Scene GetSceneByName(std::string_view _name);
    static Scene GetSceneByBuildIndex(int _buildIndex);
    static Scene GetSceneAt(int _index);
    static int sceneCount();

    // The build list.
    static int sceneCountInBuildSettings();
    static std::string SceneNameOfBuildIndex(int _buildIndex);
    static int BuildIndexOf(std::string_view _name);

    static inline Event<Scene, LoadSceneMode> sceneLoaded;
    static inline Event<Scene> sceneUnloaded;
    // (previous active scene, new active scene)
    static inline Event<Scene, Scene> activeSceneChanged;

    // Headless pacing: frames an asynchronous operation takes once started (default 1, at least 1).
    static void SetLoadLatencyFrames(int _frames);
    static int loadLatencyFrames();
    static int pendingOperationCount();

    // Back to the untitled scene alone; pending operations are dropped. Run by the engine reset.
    static void Reset();

    // What Scene's queries read: every scene loaded since the reset, unloaded ones included.
    struct SceneInfo;
    static const SceneInfo* Find(int _handle);
    static bool IsSceneLoaded(int _handle);

    // The frame's scene-loading step (run by the engine).
    static void Tick();

private:
    static AsyncOperation* Enqueue(bool _unload, std::string _name, int _unloadHandle, LoadSceneMode _mode);
    static Scene Complete(const std::string& _name, LoadSceneMode _mode);
    static bool Unload(int _handle);
    static std::string ResolveName(std::string_view _name);
};

struct SceneManager::SceneInfo
{
    int handle;
    std::string name;
    std::string path;
    int buildIndex;
};

} // namespace engine
