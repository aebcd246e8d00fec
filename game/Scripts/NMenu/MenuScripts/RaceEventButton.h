#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine
{
class Button;
class Image;
} // namespace engine
class MenuRaceSelect;
class RaceEvent;

// One race-event tile of a tier map: its event, its tap target and its progress pips.
class RaceEventButton : public engine::Behaviour
{
public:
    RaceEvent* eventDataObject = nullptr;
    engine::Button* selectButton = nullptr;
    // Three on regulation, ladder and tournament tiles, eight on a crew tile.
    std::vector<engine::Image*> progressPips;
    // The screen whose map holds the tile; set by the map before the set-up.
    MenuRaceSelect* owner = nullptr;

    // Wires the tap once and colours the pips by the event's progress.
    void OnStart();
    void OnClick();

    void Reflect(engine::Fields& _fields) override;

private:
    bool wired = false;
};
