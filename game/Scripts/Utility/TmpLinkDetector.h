#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine
{
class Text;
}

// Opens the web address of the inline link tapped in the text beside it.
class TmpLinkDetector : public engine::Behaviour, public engine::IPointerClickHandler
{
public:
    void Reflect(engine::Fields& _fields) override;
    void OnPointerClick(engine::PointerEventData& _event) override;

    engine::Text* thisText = nullptr;

protected:
    void Awake() override;
};
