#pragma once
#include <functional>
#include <string_view>

#include "engine/assets/AsyncStatus.h"

namespace engine
{

class Material;
class Prefab;
struct AssetReference;

// Loads prefabs and materials by asset reference. The runtime key is the file under data/
// ("Prefabs/Cars/Apex500.prefab.json", "Materials/Tyres/Slick.material.json"). A load completes on a
// later frame (the frame's asset-loading step), never inside the call, with Succeeded and the asset or
// Failed and null. Loads of one key share one loaded asset; each successful load holds it once, and
// each Release gives one hold back; the asset is freed when the last hold goes. Instances are copies:
// Prefab::Instantiate, Material::Clone.
class AssetLoader
{
public:
    using PrefabCallback = std::function<void(AsyncStatus, Prefab*)>;
    using MaterialCallback = std::function<void(AsyncStatus, Material*)>;

    static void LoadPrefabAsync(const AssetReference& _reference, PrefabCallback _onDone);
    static void LoadMaterialAsync(const AssetReference& _reference, MaterialCallback _onDone);
    static void Release(const AssetReference& _reference);

    static bool IsLoaded(std::string_view _runtimeKey);
    // Times the asset of that key was read from its file since the reset.
    static int ReadCount(std::string_view _runtimeKey);
    static int pendingCount();

    // Test controls. Latency: frames from the request to the completion (default 1, at least 1).
    static void SetLatencyFrames(int _frames);
    // The next load of the key to complete fails (once); SetFailure makes every load of it fail.
    static void FailNext(std::string_view _runtimeKey);
    static void SetFailure(std::string_view _runtimeKey, bool _fail);
    // While on, loads wait for CompletePending instead of the frames.
    static void CompleteOnDemand(bool _onDemand);
    // Completes waiting loads now, in request order; with a key, only that key's (to reorder them).
    static void CompletePending();
    static void CompletePending(std::string_view _runtimeKey);

    // Drops waiting loads (their callbacks are not called) and frees every loaded asset. Run by the
    // engine reset.
    static void Reset();
    // The frame's asset-loading step (run by the engine).
    static void Tick();
};

} // namespace engine
