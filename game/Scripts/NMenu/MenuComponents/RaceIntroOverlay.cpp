/*
 * Builds the intro layout on the first Show and reuses it afterwards. The build reports back
 * through a callback, which stores the layout's references and makes it visible; until then the
 * building flag stands in for the missing reference, so repeated calls do not start a second
 * build.
 */
#include "game/Scripts/NMenu/MenuComponents/RaceIntroOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/MenuLayoutBuilder.h"
#include "game/Scripts/NMenu/ReferenceScripts/LoadingScreenRefs.h"

static engine::ComponentRegistration<RaceIntroOverlay> registration("RaceIntroOverlay");

void RaceIntroOverlay::Show(Race*, std::function<void()>)
{
    if (referenceScript != nullptr)
    {
        referenceScript->gameObject()->SetActive(true);
        return;
    }
    if (building)
        return;
    // Set before Build, so that a callback run inside that call can still clear it.
    building = true;
    // The handle lets the callback find out that this overlay was destroyed in the meantime, where
    // a captured this would dangle.
    engine::Handle<RaceIntroOverlay> self(this);
    MenuLayoutBuilder::Build(menuPrefab, false,
                             [self](ReferenceScript* _holder)
                             {
                                 RaceIntroOverlay* overlay = self.Get();
                                 auto* refs = dynamic_cast<LoadingScreenRefs*>(_holder);
                                 if (overlay == nullptr || refs == nullptr)
                                 {
                                     // A layout that nobody will hold a reference to is destroyed,
                                     // or it would stay behind in the scene.
                                     MenuLayoutBuilder::DestroyInstance(_holder->gameObject());
                                     return;
                                 }
                                 overlay->building = false;
                                 overlay->referenceScript = refs;
                                 refs->gameObject()->SetActive(true);
                             });
}

void RaceIntroOverlay::Reflect(engine::Fields& _fields)
{
    _fields.Field("menuPrefab", menuPrefab);
}
