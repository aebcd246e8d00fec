#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Races/SceneReference.h"
#include "game/Scripts/Races/TrackType.h"
#include "game/Scripts/Rendering/GraphicalQuality.h"

namespace engine
{
class GameObject;
}

// Knows the scene of every track type and the environment to place into it for each device profile.
// Lives in the menu scene for the whole run.
class TrackLoader : public engine::Behaviour
{
public:
    struct Track
    {
        struct Qualities
        {
            GraphicalQuality graphicalQuality = GraphicalQuality::Unknown;
            engine::AssetReference trackAsset;
            void Reflect(engine::Fields& _fields);
        };

        TrackType trackType = TrackType::Track1Day;
        SceneReference trackScene;
        std::vector<Qualities> qualities;
        void Reflect(engine::Fields& _fields);
    };

    static inline TrackLoader* Instance = nullptr;

    std::vector<Track> tracks;
    // The environment placed last, until it is removed.
    engine::GameObject* currentLoadedTrack = nullptr;

    // Called by the scene root at start-up.
    void OnAwake();

    // The scene of the track type's entry; entry 0 stands in for a type the table lacks.
    static SceneReference GetTrackScene(TrackType _track);
    // Snow only comes up in December.
    static TrackType GetRandomTrackType();

    void InstantiateEnvironment(TrackType _trackType, std::function<void()> _onLoaded);
    void UnloadEnvironment();

    void Reflect(engine::Fields& _fields) override;

protected:
    void OnDestroy() override;

private:
    // Null (with an error logged) when the table is empty.
    const Track* FindTrack(TrackType _track) const;
};
