/*
 * Loads and unloads scenes, at once or spread over frames, and tracks which are loaded and which
 * is active. LoadScene goes straight to Complete, while the async calls queue an Operation that
 * Tick later starts, counts down and finishes through the same Complete or through Unload. One
 * ManagerState holds the queue, the handles and the build list. Handles are given out in rising
 * order, with 0 standing for the nameless scene present from the start. Handlers run in the middle
 * of these steps, so the loaded list is brought up to date before an event fires.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/DataFolder.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Prefab.h"

namespace engine
{

namespace
{
struct Operation
{
    AsyncOperation* handle;
    bool unload;
    std::string name;
    int unloadHandle;
    LoadSceneMode mode;
    // Set at request time for a request that cannot work. It still takes its turn, so the caller
    // learns of it through the handle.
    bool fail;
    int requestFrame;
    std::uint64_t order;
    int framesLeft = 0;
    bool started = false;
};

constexpr const char* BuildListFile = "Scenes/BuildScenes.json";

struct ManagerState
{
    // Every scene ever loaded since the reset, so a kept Scene still knows its name.
    std::map<int, SceneManager::SceneInfo> known;
    std::vector<int> loaded;
    int active = 0;
    int nextHandle = 1;
    // Held through unique_ptr so the pointers given to callers stay put while the vector grows.
    // Finished ones are kept until Reset.
    std::vector<std::unique_ptr<AsyncOperation>> operations;
    std::vector<Operation> waiting;
    std::optional<Operation> current;
    int latency = 1;
    std::uint64_t nextOrder = 0;
    std::optional<std::vector<std::string>> build;
};

ManagerState& State()
{
    static ManagerState state = []
    {
        ManagerState s;
        s.known[0] = SceneManager::SceneInfo{0, "", "", -1};
        s.loaded = {0};
        return s;
    }();
    return state;
}

const std::vector<std::string>& BuildList()
{
    ManagerState& s = State();
    if (s.build)
        return *s.build;
    // Filled before reading, so a missing or malformed file gives an empty list and is not tried
    // again until Reset.
    s.build.emplace();
    nlohmann::json list;
    if (!DataFolder::ReadJson(BuildListFile, list))
        return *s.build;
    auto scenes = list.is_object() ? list.find("scenes") : list.end();
    if (scenes == list.end() || !scenes->is_array())
    {
        DataErrors::Report({BuildListFile, "", "scenes", "expected {\"scenes\": [names in build order]}"});
        return *s.build;
    }
    for (const auto& [key, value] : list.items())
        if (key != "scenes")
            DataErrors::Report({BuildListFile, "", key, "unknown key"});
    for (std::size_t i = 0; i < scenes->size(); ++i)
    {
        const nlohmann::json& entry = (*scenes)[i];
        if (!entry.is_string())
        {
            DataErrors::Report(
                {BuildListFile, "", "scenes[" + std::to_string(i) + "]", "expected a scene name"});
            // The placeholder keeps later indices in place: for ["A", 5, "B"], B keeps index 2 and
            // loading index 1 fails on the empty name.
            s.build->push_back("");
            continue;
        }
        s.build->push_back(entry.get<std::string>());
    }
    return *s.build;
}

std::string SceneFile(const std::string& _name)
{
    return "Scenes/" + _name + ".scene.json";
}

[[maybe_unused]] const bool registered = []
{
    Engine::AddSystem(FramePhase::SceneLoading, "SceneManager", [] { SceneManager::Tick(); });
    Engine::AddResetHook([] { SceneManager::Reset(); });
    return true;
}();
} // namespace

// Also finds unloaded scenes, so a result does not mean the scene is loaded. The pointer holds
// until Reset, as map nodes do not move.
const SceneManager::SceneInfo* SceneManager::Find(int _handle)
{
    auto it = State().known.find(_handle);
    return it == State().known.end() ? nullptr : &it->second;
}

std::string SceneManager::ResolveName(std::string_view _name)
{
    return DataFolder::Stem(_name);
}

int SceneManager::sceneCountInBuildSettings()
{
    return static_cast<int>(BuildList().size());
}

std::string SceneManager::SceneNameOfBuildIndex(int _buildIndex)
{
    const auto& list = BuildList();
    return _buildIndex >= 0 && _buildIndex < static_cast<int>(list.size()) ? list[_buildIndex]
                                                                           : std::string();
}

int SceneManager::BuildIndexOf(std::string_view _name)
{
    const auto& list = BuildList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == _name)
            return static_cast<int>(i);
    return -1;
}

Scene SceneManager::LoadScene(int _buildIndex, LoadSceneMode _mode)
{
    std::string name = SceneNameOfBuildIndex(_buildIndex);
    if (name.empty())
    {
        Debug::LogError("Scene with build index " + std::to_string(_buildIndex) +
                        " cannot be loaded: it is not in the build list");
        return Scene();
    }
    return LoadScene(name, _mode);
}

// Runs to the end before returning, including the events. A missing file leaves the loaded scenes
// untouched and returns an invalid Scene.
Scene SceneManager::LoadScene(std::string_view _name, LoadSceneMode _mode)
{
    std::string name = ResolveName(_name);
    if (name.empty() || !DataFolder::Exists(SceneFile(name)))
    {
        Debug::LogError("Scene '" + name + "' cannot be loaded: there is no " + SceneFile(name));
        return Scene();
    }
    return Complete(name, _mode);
}

Scene SceneManager::Complete(const std::string& _name, LoadSceneMode _mode)
{
    ManagerState& s = State();
    // Parsed before anything is destroyed. A null result does not stop the load: the scene is then
    // registered without objects.
    std::unique_ptr<Prefab> document = Prefab::Load(SceneFile(_name));
    Scene previousActive(s.active);

    if (_mode == LoadSceneMode::Single)
    {
        for (GameObject* root : Engine::RootObjects())
            if (!root->persistent())
                DestroyImmediate(root);
        // The list is emptied before the events, so handlers see every old scene as unloaded, yet
        // can still read its name from known.
        std::vector<int> old = std::move(s.loaded);
        s.loaded.clear();
        for (int handle : old)
            sceneUnloaded.Invoke(Scene(handle));
    }

    int handle = s.nextHandle++;
    // Registered before the build, so code that runs as the objects wake can already look its
    // scene up.
    s.known[handle] = SceneInfo{handle, _name, SceneFile(_name), BuildIndexOf(_name)};
    s.loaded.push_back(handle);
    if (_mode == LoadSceneMode::Single)
        s.active = handle;

    int previousCreation = GameObject::CreationScene();
    GameObject::SetCreationScene(handle);
    if (document)
    {
        // Every object of the scene exists and is bound before any of them wakes.
        ActivationBatch batch;
        document->InstantiateAll(nullptr);
    }
    // An additive load puts the earlier creation scene back; a single load keeps the new one. With
    // creation scene 1, adding scene 2 builds its objects under 2 and then returns to 1.
    GameObject::SetCreationScene(_mode == LoadSceneMode::Single ? handle : previousCreation);

    Time::MarkLevelLoaded();
    Scene scene(handle);
    // Both events come after the batch has closed, and the change of active scene is announced
    // before the load.
    if (_mode == LoadSceneMode::Single)
        activeSceneChanged.Invoke(previousActive, scene);
    sceneLoaded.Invoke(scene, _mode);
    return scene;
}

// Destroys the scene's root objects at once. The last loaded scene is refused, which keeps the
// list non-empty for the choice of a new active scene.
bool SceneManager::Unload(int _handle)
{
    ManagerState& s = State();
    auto it = std::find(s.loaded.begin(), s.loaded.end(), _handle);
    if (it == s.loaded.end())
    {
        Debug::LogError("Scene cannot be unloaded: it is not loaded");
        return false;
    }
    if (s.loaded.size() == 1)
    {
        Debug::LogError("Scene '" + Find(_handle)->name +
                        "' cannot be unloaded: it is the last loaded scene");
        return false;
    }
    for (GameObject* root : Engine::RootObjects())
        if (root->scene() == _handle)
            DestroyImmediate(root);
    s.loaded.erase(it);
    sceneUnloaded.Invoke(Scene(_handle));
    if (s.active == _handle)
    {
        Scene previous(s.active);
        // With scenes 1, 2 and 3 loaded and 2 active, unloading 2 makes 1 active.
        s.active = s.loaded.front();
        GameObject::SetCreationScene(s.active);
        activeSceneChanged.Invoke(previous, Scene(s.active));
    }
    return true;
}

// Never returns null: a request that cannot work gets a handle as well, and Tick finishes it with
// failure set. The caller does not own the handle, which Reset destroys.
AsyncOperation* SceneManager::Enqueue(bool _unload, std::string _name, int _unloadHandle, LoadSceneMode _mode)
{
    ManagerState& s = State();
    s.operations.push_back(std::make_unique<AsyncOperation>());
    AsyncOperation* op = s.operations.back().get();
    bool fail = false;
    if (_unload)
        fail = _unloadHandle < 0;
    else if (_name.empty() || !DataFolder::Exists(SceneFile(_name)))
    {
        Debug::LogError("Scene '" + _name + "' cannot be loaded: there is no " + SceneFile(_name));
        fail = true;
    }
    s.waiting.push_back(Operation{op, _unload, std::move(_name), _unloadHandle, _mode, fail,
                                  Time::frameCount(), s.nextOrder++});
    return op;
}

AsyncOperation* SceneManager::LoadSceneAsync(int _buildIndex, LoadSceneMode _mode)
{
    std::string name = SceneNameOfBuildIndex(_buildIndex);
    if (name.empty())
        Debug::LogError("Scene with build index " + std::to_string(_buildIndex) +
                        " is not in the build list");
    return Enqueue(false, name, -1, _mode);
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view _name, LoadSceneMode _mode)
{
    return Enqueue(false, ResolveName(_name), -1, _mode);
}

AsyncOperation* SceneManager::UnloadSceneAsync(Scene _scene)
{
    ManagerState& s = State();
    bool isLoaded = std::find(s.loaded.begin(), s.loaded.end(), _scene.handle()) != s.loaded.end();
    if (!isLoaded)
        Debug::LogError("Scene cannot be unloaded: it is not loaded");
    // The mode is a filler, as unloads ignore it; handle -1 is what makes Enqueue mark the request
    // as failed.
    return Enqueue(true, isLoaded ? Find(_scene.handle())->name : std::string(),
                   isLoaded ? _scene.handle() : -1, LoadSceneMode::Additive);
}

AsyncOperation* SceneManager::UnloadSceneAsync(std::string_view _name)
{
    Scene scene = GetSceneByName(ResolveName(_name));
    if (!scene.IsValid())
        Debug::LogError("Scene '" + std::string(_name) + "' cannot be unloaded: it is not loaded");
    return Enqueue(true, std::string(_name), scene.IsValid() ? scene.handle() : -1, LoadSceneMode::Additive);
}

AsyncOperation* SceneManager::UnloadSceneAsync(int _buildIndex)
{
    return UnloadSceneAsync(GetSceneByBuildIndex(_buildIndex));
}

// Advances at most one operation per call. With latency 3 the progress reaches 0.3, 0.6 and 0.9 on
// successive calls, and the third call finishes the load if activation is allowed.
void SceneManager::Tick()
{
    ManagerState& s = State();
    int frame = Time::frameCount();
    if (!s.current)
    {
        // The next to start: highest priority, then request order; never one asked for this very frame.
        auto best = s.waiting.end();
        for (auto it = s.waiting.begin(); it != s.waiting.end(); ++it)
        {
            if (it->requestFrame >= frame)
                continue;
            // The strict comparison keeps the earlier request on a tie: priorities 0, 5, 5 pick
            // the second entry.
            if (best == s.waiting.end() || it->handle->priority > best->handle->priority)
                best = it;
        }
        if (best == s.waiting.end())
            return;
        s.current = std::move(*best);
        s.waiting.erase(best);
        s.current->framesLeft = s.latency;
        s.current->started = true;
    }
    Operation& op = *s.current;
    if (op.framesLeft > 0)
        --op.framesLeft;
    op.handle->progressValue =
        0.9f * static_cast<float>(s.latency - op.framesLeft) / static_cast<float>(s.latency);
    // A load held back by allowSceneActivation stays at 0.9 and, as current, keeps everything
    // behind it waiting. Unloads and failed requests ignore the flag.
    if (op.framesLeft > 0 || (!op.unload && !op.fail && !op.handle->allowSceneActivation))
        return;

    // Taken out of current first, so handlers that run during the load or unload see it free; op
    // must not be used after the reset.
    Operation finished = std::move(*s.current);
    s.current.reset();
    bool ok = !finished.fail;
    // Unload checks again, since the scene may have gone while the request waited.
    if (ok && finished.unload)
        ok = Unload(finished.unloadHandle);
    else if (ok)
        ok = Complete(finished.name, finished.mode).IsValid();
    finished.handle->failure = !ok;
    finished.handle->progressValue = 1.0f;
    finished.handle->done = true;
    finished.handle->completed.Invoke(finished.handle);
}

bool SceneManager::SetActiveScene(Scene _scene)
{
    ManagerState& s = State();
    if (std::find(s.loaded.begin(), s.loaded.end(), _scene.handle()) == s.loaded.end())
    {
        Debug::LogError("SetActiveScene: the scene is not loaded");
        return false;
    }
    // Choosing the active scene again succeeds without an event.
    if (s.active == _scene.handle())
        return true;
    Scene previous(s.active);
    s.active = _scene.handle();
    GameObject::SetCreationScene(s.active);
    activeSceneChanged.Invoke(previous, _scene);
    return true;
}

Scene SceneManager::GetActiveScene()
{
    return Scene(State().active);
}

Scene SceneManager::GetSceneByName(std::string_view _name)
{
    for (int handle : State().loaded)
        if (Find(handle)->name == _name)
            return Scene(handle);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int _buildIndex)
{
    // Scenes outside the build list carry -1, so without the range check a query for -1 would
    // match them.
    for (int handle : State().loaded)
        if (_buildIndex >= 0 && Find(handle)->buildIndex == _buildIndex)
            return Scene(handle);
    return Scene();
}

Scene SceneManager::GetSceneAt(int _index)
{
    const auto& loaded = State().loaded;
    return _index >= 0 && _index < static_cast<int>(loaded.size()) ? Scene(loaded[_index]) : Scene();
}

int SceneManager::sceneCount()
{
    return static_cast<int>(State().loaded.size());
}

void SceneManager::SetLoadLatencyFrames(int _frames)
{
    // At least 1, because Tick divides by the latency.
    State().latency = std::max(1, _frames);
}
int SceneManager::loadLatencyFrames()
{
    return State().latency;
}

int SceneManager::pendingOperationCount()
{
    return static_cast<int>(State().waiting.size()) + (State().current ? 1 : 0);
}

// Returns to the starting state without destroying objects or firing events. Every AsyncOperation
// pointer handed out becomes invalid, and handles start again at 1, so neither these nor Scene
// values may be kept across it.
void SceneManager::Reset()
{
    ManagerState& s = State();
    s.known.clear();
    s.known[0] = SceneInfo{0, "", "", -1};
    s.loaded = {0};
    s.active = 0;
    s.nextHandle = 1;
    s.waiting.clear();
    s.current.reset();
    s.operations.clear();
    s.latency = 1;
    s.build.reset();
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    activeSceneChanged.Clear();
}

bool SceneManager::IsSceneLoaded(int _handle)
{
    const auto& loaded = State().loaded;
    return std::find(loaded.begin(), loaded.end(), _handle) != loaded.end();
}

} // namespace engine
