#pragma once
#include <string>
#include <vector>

#include "game/Scripts/Races/RaceEvent.h"
#include "game/Scripts/Races/RegulationDifficulties.h"
#include "game/Scripts/Races/SceneReference.h"

class CrewRaceEvent;

// A tier's repeatable races at three difficulties; keeps no progress.
class RegulationRaceEvent : public RaceEvent
{
public:
    RaceEventTypes RaceEventType() const override { return RaceEventTypes::Regulation; }
    std::string Title() const override { return title; }

    // The scene of a random track type.
    static SceneReference GetRandomSceneFromPossibleTracks();

    void Reflect(engine::Fields& _fields) override;

    std::string title;
    CrewRaceEvent* crewRaceDependency = nullptr;
    std::vector<RegulationDifficulties> difficulties;
};
