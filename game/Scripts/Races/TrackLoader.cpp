/*
 * Maps track types to scenes and to environment assets in several graphical qualities. Race set-up
 * uses the static functions to draw a track type and find its scene, going through Instance. In a
 * running scene, InstantiateEnvironment picks the asset for the device's quality and loads it
 * asynchronously, and UnloadEnvironment destroys what was loaded. The table is filled by
 * reflection, and the loader must be awake before a scene is looked up.
 */
#include "game/Scripts/Races/TrackLoader.h"

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Addressables/AddressablesManager.h"
#include "game/Scripts/Rendering/QualityManager.h"

namespace
{
engine::ComponentRegistration<TrackLoader> registration("TrackLoader");

// Instance is static and would otherwise still point at a destroyed loader after an engine reset.
[[maybe_unused]] const bool resetHooked =
    (engine::Engine::AddResetHook([] { TrackLoader::Instance = nullptr; }), true);

constexpr int December = 12;
constexpr int MaxTrackDraws = 10;
} // namespace

void TrackLoader::Track::Qualities::Reflect(engine::Fields& _fields)
{
    _fields.Field("graphicalQuality", graphicalQuality);
    _fields.Field("trackAsset", trackAsset);
}

void TrackLoader::Track::Reflect(engine::Fields& _fields)
{
    _fields.Field("trackType", trackType);
    _fields.Field("trackScene", trackScene);
    _fields.Field("qualities", qualities);
}

void TrackLoader::Reflect(engine::Fields& _fields)
{
    _fields.Field("tracks", tracks);
}

void TrackLoader::OnAwake()
{
    Instance = this;
}

void TrackLoader::OnDestroy()
{
    // Only the current owner clears Instance, so a loader that has been replaced leaves its
    // successor in place.
    if (Instance == this)
        Instance = nullptr;
}

// Null only when the table is empty. The pointer refers into tracks, so it must not be kept across
// a change to that vector.
const TrackLoader::Track* TrackLoader::FindTrack(TrackType _track) const
{
    if (tracks.empty())
    {
        engine::Debug::LogError("TrackLoader: the track table is empty");
        return nullptr;
    }
    for (const Track& track : tracks)
        if (track.trackType == _track)
            return &track;
    // A type without an entry falls back to the first track, so a race still gets a scene.
    return &tracks.front();
}

SceneReference TrackLoader::GetTrackScene(TrackType _track)
{
    engine::Debug::Log("LOADING TRACK: " + std::string(engine::EnumToString(_track)));
    // Callers get an empty reference rather than a null, and can test it with IsEmpty.
    if (!Instance)
    {
        engine::Debug::LogError("TrackLoader: no track loader in the menu scene");
        return {};
    }
    const Track* track = Instance->FindTrack(_track);
    return track ? track->trackScene : SceneReference();
}

TrackType TrackLoader::GetRandomTrackType()
{
    const bool december = engine::DateTime::Now().Month() == December;
    // Taking the count from the name table lets new track types join the draw, provided the enum's
    // values run from 0 to count - 1.
    const int typeCount = static_cast<int>(engine::EnumNames<TrackType>::entries.size());
    // The limit bounds the redraws: outside December each draw of the snow track is thrown away,
    // and in theory that could go on without end.
    for (int draw = 0; draw < MaxTrackDraws; ++draw)
    {
        auto type = static_cast<TrackType>(engine::Random::Range(0, typeCount));
        if (type == TrackType::Track1Snow && !december)
            continue;
        return type;
    }
    // Reached only when every draw gave the snow track outside December.
    return TrackType::Track1Day;
}

// The callback runs later, once the asset arrives. It does not run when there is no track or no
// environment to load, so a caller must not wait on it alone.
void TrackLoader::InstantiateEnvironment(TrackType _trackType, std::function<void()> _onLoaded)
{
    engine::Debug::Log("LOADING ENVIRONMENT: " + std::string(engine::EnumToString(_trackType)));
    const Track* track = FindTrack(_trackType);
    if (!track)
        return;
    if (track->qualities.empty())
    {
        // Names the track found, which after the fallback may differ from the one asked for.
        engine::Debug::LogError("TrackLoader: track " + std::string(engine::EnumToString(track->trackType)) +
                                " has no environment");
        return;
    }
    const GraphicalQuality profile = QualityManager::DeviceQuality();
    // The first entry is the default when none matches the device's quality, so order in the table
    // matters.
    const Track::Qualities* chosen = &track->qualities.front();
    for (const Track::Qualities& quality : track->qualities)
        if (quality.graphicalQuality == profile)
        {
            chosen = &quality;
            break;
        }
    // The load may finish after this component is destroyed; a handle can be tested then, a raw
    // this could not.
    engine::Handle<TrackLoader> self(this);
    AddressablesManager::Instance()->CreateAsset(
        chosen->trackAsset,
        [self, onLoaded = std::move(_onLoaded)](engine::GameObject* _instance)
        {
            if (!self)
                return;
            // Set before the callback, so the callback already sees the environment as loaded.
            self->currentLoadedTrack = _instance;
            if (onLoaded)
                onLoaded();
        });
}

void TrackLoader::UnloadEnvironment()
{
    // Makes a call before any load, or a second call after an unload, do nothing.
    if (!currentLoadedTrack)
        return;
    AddressablesManager::Instance()->DestroyAsset(currentLoadedTrack, true);
    currentLoadedTrack = nullptr;
}
