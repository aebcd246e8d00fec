#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Cars/CarTiers.h"

class CrewOverviewRefs;

// The crew board between choosing a crew race and its dialogue: fades in, ticks off the races won, fades
// to black and runs its caller's action. Its first show also loads the dialogue data.
class MenuCrewOverview : public engine::Behaviour
{
public:
    engine::AssetReference menuPrefab;
    engine::AssetReference dialogueManagerPrefab;
    CrewOverviewRefs* referenceScript = nullptr;
    std::function<void()> postViewAction;
    int ticks = 0;

    // _ticks must not exceed the board's check marks; extra ones are not shown.
    void Show(CarTiers _raceTier, int _ticks, std::function<void()> _postViewAction);

    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow(CarTiers _raceTier);
    engine::Coroutine BlackFade(bool _fadeIn);
    engine::Coroutine TickOffAndClose();

    bool building = false;
    // Counts the shows, so a fade-out can tell that a later show took over.
    int shows = 0;
    // How long the board waits for what follows it to cover the screen.
    static constexpr float HandOverSeconds = 2.0f;
};
