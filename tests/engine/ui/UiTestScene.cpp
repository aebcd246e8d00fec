/*
 * Builds the object trees for the interface tests: a root canvas, centred rectangles below it, and
 * buttons made by adding components to such a rectangle. The builders return raw pointers and keep
 * no record of what they made.
 */
#include "UiTestScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

GameObject* UiTestScene::Canvas(int _sortingOrder, std::string _name)
{
    GameObject* go = GameObject::CreateWith<RectTransform>(std::move(_name));
    // The engine:: prefix is needed because inside this class plain Canvas names the static
    // method; the same goes for Button below.
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = _sortingOrder;
    return go;
}

RectTransform* UiTestScene::Rect(std::string _name, Transform* _parent, Vector2 _position, Vector2 _size)
{
    GameObject* go = GameObject::CreateWith<RectTransform>(std::move(_name), _parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(_size);
    rt->SetAnchoredPosition(_position);
    return rt;
}

Button* UiTestScene::Button(std::string _name, Transform* _parent, Vector2 _position, Vector2 _size,
                            int* _clicks)
{
    RectTransform* rt = Rect(std::move(_name), _parent, _position, _size);
    rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // The listener keeps the raw pointer, so the counter must outlive the button's clicks. Null
    // means no counting.
    if (_clicks)
        button->onClick.Add([_clicks] { ++*_clicks; });
    return button;
}

Vector2 UiTestScene::Centre(const RectTransform* _rect)
{
    Vector3 c = _rect->worldCenter();
    return {c.x, c.y};
}
