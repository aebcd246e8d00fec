#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/reflect/AssetReference.h"

class LoadingScreenRefs;
class Race;

// An intro cover for a race: its layout is built once and shown. No flow shows it, and nothing hides it.
class RaceIntroOverlay : public engine::Behaviour
{
public:
    engine::AssetReference menuPrefab;
    LoadingScreenRefs* referenceScript = nullptr;

    // The race and the action are not used.
    void Show(Race* _event, std::function<void()> _onFinished);

    void Reflect(engine::Fields& _fields) override;

private:
    bool building = false;
};
