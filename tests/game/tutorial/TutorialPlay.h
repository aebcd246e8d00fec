#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuComponents/PurchaseButton.h"
#include "game/Scripts/NMenu/MenuScripts/CrewDialogueMenu.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCars.h"
#include "game/Scripts/NMenu/MenuScripts/MenuEndOfRace.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMissions.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/ReferenceScripts/CarPurchaseMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/CrewDialogueRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/MissionsMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/OnboardingRefs.h"
#include "tests/game/flow/FlowRun.h"

// A new player who does what the tutorial shows: in the menus they tap where the overlay's hand points,
// or the continue button of the panel or bubble on show, and otherwise only the one thing a screen
// leaves them (the dialogue's next line, the buy button of the car on show, closing the goals); in a
// race they drive with the pedal, shift and nitro buttons. Each tap waits until its target has stood
// still for a moment, as a player's eye would, and goes through the event system at a point on the screen.
class TutorialPlay
{
public:
    // Frames a target must hold still before it is tapped, and frames between two taps.
    static constexpr int SettleFrames = 20;
    static constexpr int TapPause = 30;

    // Runs one frame of the engine; a window's frame when the run is drawn.
    std::function<void()> advance;
    FlowRun run{[this] { Frame(); }};
    // Every tap that reached no control, with the reason.
    std::vector<std::string> refusedTaps;
    // What the player would tap next, and what keeps them from it.
    std::string waitingOn;
    // What the player tapped, in order ("Managers/.../raceButton at step 12").
    std::vector<std::string> taps;

    static TutorialStep Step() { return TutorialManager::CurrentTutorialStep; }
    static MenuOnboarding* Overlay()
    {
        return TutorialManager::Instance != nullptr ? TutorialManager::Instance->onboardingPopups : nullptr;
    }
    static bool RaceRunning()
    {
        RaceGameplayManager* race = RaceGameplayManager::Instance;
        return race != nullptr && !race->hasPlayerFinished && GameFlowManager::canStartRace;
    }

    bool RunUntil(const std::function<bool()>& _done, double _seconds)
    {
        return run.RunUntil(_done, _seconds);
    }
    bool RunUntilStep(TutorialStep _step, double _seconds)
    {
        return RunUntil([_step] { return Step() == _step; }, _seconds);
    }

    // Off: the player only watches (and a race is not driven); for a screenshot of what stands.
    bool acting = true;
    // Hooks each frame's observers run in, before the player acts.
    std::vector<std::function<void()>> observers;

private:
    void Frame()
    {
        if (advance)
            advance();
        else
            run.host->Frames(1);
        for (auto& observe : observers)
            observe();
        if (!acting)
            return;
        if (RaceRunning())
        {
            target = nullptr;
            run.PlayFrame(true);
            return;
        }
        Act();
    }

    void Act()
    {
        if (pause > 0)
        {
            --pause;
            return;
        }
        engine::CanvasUpdater::Run();
        // What is off the screen or under something else cannot be tapped yet.
        engine::GameObject* next = nullptr;
        waitingOn = "nothing to tap";
        for (engine::GameObject* candidate : Candidates())
        {
            if (Reachable(candidate))
            {
                next = candidate;
                waitingOn = candidate->Path();
                break;
            }
            const engine::Vector2 p = Centre(candidate);
            engine::GameObject* hit = engine::EventSystem::RaycastTop(p);
            waitingOn = candidate->Path() + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                        ") under " + (hit != nullptr ? hit->Path() : std::string("nothing"));
        }
        engine::Vector2 at = next != nullptr ? Centre(next) : engine::Vector2{};
        if (next == nullptr || next != target || std::fabs(at.x - targetAt.x) > 0.5f ||
            std::fabs(at.y - targetAt.y) > 0.5f)
        {
            target = next;
            targetAt = at;
            still = 0;
            return;
        }
        if (++still < SettleFrames)
            return;
        TapAt(next);
        target = nullptr;
        pause = TapPause;
    }

    // What a player could tap now, most pressing first.
    std::vector<engine::GameObject*> Candidates() const
    {
        std::vector<engine::GameObject*> out;
        MenuOnboarding* overlay = Overlay();
        OnboardingRefs* o = overlay != nullptr ? overlay->referenceScript : nullptr;
        if (o != nullptr && o->menuObject != nullptr && o->menuObject->activeInHierarchy())
        {
            if (o->largePanelRect != nullptr && o->largePanelRect->gameObject()->activeInHierarchy() &&
                Usable(o->continueButton))
                out.push_back(o->continueButton->gameObject());
            if (Usable(o->continueButtonBG))
                out.push_back(o->continueButtonBG->gameObject());
            if (o->tapHand != nullptr && o->tapHand->gameObject()->activeInHierarchy())
                if (engine::GameObject* pointed = PointedAt(*o))
                {
                    // A player waits until what the hand shows takes a tap.
                    engine::Button* button = ButtonAt(Centre(pointed));
                    if (button == nullptr || Usable(button))
                        out.push_back(pointed);
                }
        }
        MenuManager* menus = MenuManager::Instance;
        if (menus == nullptr)
            return out;
        // The dialogue goes on one line a tap until its continue button comes.
        if (CrewDialogueMenu* dialogue = menus->crewDialogueMenu;
            dialogue != nullptr && dialogue->referenceScript != nullptr &&
            dialogue->referenceScript->menuPanelGO != nullptr &&
            dialogue->referenceScript->menuPanelGO->activeInHierarchy() &&
            !Usable(dialogue->referenceScript->continueButton) &&
            Usable(dialogue->referenceScript->progressTextButton))
            out.push_back(dialogue->referenceScript->progressTextButton->gameObject());
        // The dealership shows the tutorial's car with only its coins button to press.
        if (Step() == TutorialStep::FreeTextProgressed && menus->carPurchaseMenu != nullptr &&
            menus->carPurchaseMenu->IsPanelShowing())
            if (PurchaseButton* buy = menus->carPurchaseMenu->referenceScript->baseCurrencyPurchaseButton;
                buy != nullptr && Usable(buy->buttonComponent))
                out.push_back(buy->gameObject());
        // The goals are seen: close them.
        if (Step() == TutorialStep::GoalsViewed && menus->missionsMenu != nullptr &&
            menus->missionsMenu->IsPanelShowing())
            if (Usable(menus->missionsMenu->referenceScript->closeButton))
                out.push_back(menus->missionsMenu->referenceScript->closeButton->gameObject());
        return out;
    }

    static bool Usable(engine::Button* _button)
    {
        return _button != nullptr && _button->gameObject()->activeInHierarchy() && _button->IsInteractable();
    }

    static bool Reachable(engine::GameObject* _object)
    {
        const engine::Vector2 p = Centre(_object);
        if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(engine::Screen::width()) ||
            p.y > static_cast<float>(engine::Screen::height()))
            return false;
        engine::GameObject* hit = engine::EventSystem::RaycastTop(p);
        return hit != nullptr && (hit == _object || hit->transform()->IsChildOf(_object->transform()) ||
                                  _object->transform()->IsChildOf(hit->transform()));
    }

    // The button a tap at the point would reach, if any.
    static engine::Button* ButtonAt(engine::Vector2 _point)
    {
        for (engine::GameObject* go = engine::EventSystem::RaycastTop(_point); go != nullptr;
             go = go->parentObject())
            if (auto* button = go->GetComponent<engine::Button>())
                return button;
        return nullptr;
    }

    static engine::Vector2 Centre(engine::GameObject* _object)
    {
        const auto* rect = dynamic_cast<engine::RectTransform*>(_object->transform());
        const engine::Vector3 c = rect != nullptr ? rect->worldCenter() : _object->transform()->position();
        return {c.x, c.y};
    }

    // The object the hand points at: the hand stands at an object's position plus one of the offsets
    // the tutorial uses, all fractions of the screen.
    static engine::GameObject* PointedAt(const OnboardingRefs& _o)
    {
        const int iw = engine::Screen::width();
        const int ih = engine::Screen::height();
        const std::vector<engine::Vector2> offsets = {
            {0, 0},
            {static_cast<float>(iw / 40), static_cast<float>(-ih / 30)},
            {static_cast<float>(iw / 15), 0},
            {0, static_cast<float>(-ih / 30)},
            {static_cast<float>(iw / 20), 0},
            {static_cast<float>(iw / 15), static_cast<float>(-ih / 40)},
            {static_cast<float>(iw / 20), static_cast<float>(-ih / 20)},
            {static_cast<float>(iw / 30), 0},
            {0, -50},
            {static_cast<float>(iw / 20), static_cast<float>(ih / 40)},
            {static_cast<float>(iw / 40), 0},
            {static_cast<float>(iw / 20), static_cast<float>(-ih / 15)},
        };
        const engine::Vector3 hand = _o.tapHand->position();
        engine::GameObject* best = nullptr;
        for (engine::Canvas* canvas : engine::Canvas::RootCanvases())
            for (engine::RectTransform* rect : canvas->GetComponentsInChildren<engine::RectTransform>(false))
            {
                engine::GameObject* go = rect->gameObject();
                if (go == _o.tapHand->gameObject() || go->transform()->IsChildOf(_o.tapHand) ||
                    (_o.menuObject != nullptr && go->transform()->IsChildOf(_o.menuObject->transform())))
                    continue;
                const engine::Vector3 p = rect->position();
                for (const engine::Vector2& off : offsets)
                    if (std::fabs(p.x + off.x - hand.x) < 1.5f && std::fabs(p.y + off.y - hand.y) < 1.5f)
                    {
                        // The innermost object on the spot: a button's label before the button.
                        if (best == nullptr || go->transform()->IsChildOf(best->transform()))
                            best = go;
                        break;
                    }
            }
        return best;
    }

    // A finger on the object's centre: the click must land on the object, inside it or on what holds it.
    void TapAt(engine::GameObject* _object)
    {
        const engine::Vector2 point = Centre(_object);
        const std::string what = _object->Path() + " at step " + std::string(engine::EnumToString(Step()));
        taps.push_back(what);
        engine::Button* button = ButtonAt(point);
        const bool blocked = button != nullptr && !button->IsInteractable();
        const engine::EventSystem::TapResult r = engine::EventSystem::TapAt(point);
        const bool related =
            r.clicked != nullptr &&
            (r.clicked == _object || r.clicked->transform()->IsChildOf(_object->transform()) ||
             _object->transform()->IsChildOf(r.clicked->transform()));
        if (!related || blocked)
            refusedTaps.push_back(
                what + ": " + (r.hit != nullptr ? "hit " + r.hit->Path() : std::string("nothing hit")) +
                (r.clicked != nullptr ? ", clicked " + r.clicked->Path() : std::string(", no click")) +
                (blocked ? ", not interactable" : ""));
    }

    engine::GameObject* target = nullptr;
    engine::Vector2 targetAt;
    int still = 0;
    int pause = 0;
};
