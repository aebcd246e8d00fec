/*
 * Wraps common widget calls in a null check, so that screen code can pass on whatever pointer its
 * layout supplied.
 */
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Null-safe touches of a screen's widgets: a layout may leave an optional widget out.
namespace MenuWidgets
{

inline void SetShown(engine::GameObject* _object, bool _shown)
{
    if (_object != nullptr)
        _object->SetActive(_shown);
}

// Takes a component and switches its whole game object; a GameObject pointer picks the overload
// above.
template <class T> void SetShown(T* _component, bool _shown)
{
    if (_component != nullptr)
        _component->gameObject()->SetActive(_shown);
}

inline void SetText(engine::Text* _text, std::string _value)
{
    if (_text != nullptr)
        _text->SetText(std::move(_value));
}

inline void SetInteractable(engine::Button* _button, bool _interactable)
{
    if (_button != nullptr)
        _button->SetInteractable(_interactable);
}

// Adds to the listeners already there, so binding twice runs both actions.
inline void Bind(engine::Button* _button, std::function<void()> _action)
{
    if (_button != nullptr)
        _button->onClick.Add(std::move(_action));
}

} // namespace MenuWidgets
