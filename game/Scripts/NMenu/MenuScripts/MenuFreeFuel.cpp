/*
 * Binds a popup's two buttons to a rewarded advert or a plain exit. Show hands ShowWithLayout a
 * binding step and a continuation that opens the menu and logs the page view. Back, Later and an
 * earned reward all leave through Close, while a failed advert leaves the popup open and goes to
 * GameManager. The fuel itself lives in SaveData, so the popup holds no count of its own.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuFreeFuel.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/PluginInterface/AdMob/QMAdMobManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/GameManager.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/ReferenceScripts/NotEnoughFuelRefs.h"

static engine::ComponentRegistration<MenuFreeFuel> registration("MenuFreeFuel");

namespace
{
constexpr const char* AdvertPlacement = "PlusTwoFuelFromPopup";
} // namespace

void MenuFreeFuel::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            // A holder of another type casts to null, and the false result reports that the layout
            // could not be bound. Either button may be missing from the layout.
            referenceScript = dynamic_cast<NotEnoughFuelRefs*>(_holder);
            if (!referenceScript)
                return false;
            if (referenceScript->watchAdButton)
                referenceScript->watchAdButton->onClick.Add([this] { WatchAdOnClick(); });
            if (referenceScript->laterButton)
                referenceScript->laterButton->onClick.Add([this] { LaterOnClick(); });
            return true;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuFreeFuel::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
    LogPageView("FreeFuelPopup");
}

void MenuFreeFuel::OnBackButtonPressed()
{
    LaterOnClick();
}

void MenuFreeFuel::WatchAdOnClick()
{
    // The advert can outlast the popup, so the callback holds a handle and not a bare this
    // pointer.
    engine::Handle<MenuFreeFuel> self(this);
    QMAdMobManager::Rewarded().Show(
        AdvertPlacement,
        [self]
        {
            if (MenuFreeFuel* popup = self.Get())
                popup->Close();
            // Credited outside the handle check, so the player gets the units even when the popup
            // is gone: 3 units become 5.
            SaveData::SetEnergy(SaveData::Energy() + advertUnits);
            if (MenuManager::Instance && MenuManager::Instance->topInfoBar)
                MenuManager::Instance->topInfoBar->UpdateInfo();
        },
        []
        {
            if (GameManager::Instance)
                GameManager::Instance->OnAdFailed(AdvertPlacement);
        });
}

void MenuFreeFuel::LaterOnClick()
{
    Close();
}

void MenuFreeFuel::Close()
{
    MenuManager* manager = MenuManager::Instance;
    // Popping removes whichever menu is on top, so it is done only when that is this popup;
    // otherwise the popup just hides itself.
    if (manager && !manager->MenuStack().empty() && manager->MenuStack().back() == this)
        manager->PopMenu(false, true);
    else
        Hide();
}

void MenuFreeFuel::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
