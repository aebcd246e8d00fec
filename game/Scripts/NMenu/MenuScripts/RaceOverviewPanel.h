#pragma once
#include <array>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/AssetReference.h"

class Race;
class RaceOverviewRefs;

// The versus panel over the grid cut-scene: both cars with their names, classes, pictures and tier
// badges, and a skip that takes two taps (the first slides a hint in). Not a screen of the stack: the
// race loop shows it when the cut-scene starts and hides it when the cut-scene is over.
class RaceOverviewPanel : public engine::Behaviour
{
public:
    static constexpr std::size_t opponentNameCount = 55;
    // First names for the opponents of races outside a crew.
    static const std::array<std::string_view, opponentNameCount> opponentNames;

    engine::AssetReference menuPrefab;
    RaceOverviewRefs* referenceScript = nullptr;
    bool pressedOnce = false;
    engine::Vector3 skipTextHide{0.0f, -100.0f, 0.0f};
    engine::Vector3 skipTextShow{0.0f, 100.0f, 0.0f};

    // Builds the layout on the first call, then fills and shows the panel; the first race of the
    // tutorial has no versus panel.
    void Show(Race* _race);
    void Hide();
    void OnSkipPressed();

    void Reflect(engine::Fields& _fields) override;

private:
    void Fill(Race* _race);
    engine::Coroutine ShowSkipText();

    bool building = false;
    // Whether the race still wants the panel once a layout that is on its way arrives.
    bool wanted = false;
    engine::CoroutineHandle skipTextRoutine;
};
