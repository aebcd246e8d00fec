/*
 * Keeps a list of the enabled canvases and fits the root ones to the screen. OnEnable adds the
 * canvas to the list, subscribes to screen changes and refreshes at once; OnDisable undoes the
 * first two. Refresh sizes the rectangle from scaleFactor, and RootCanvases filters and sorts the
 * same list for drawing and pointer routing. Nested canvases are in the list too, but Refresh
 * leaves their rectangles alone and RootCanvases leaves them out.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
namespace
{
ComponentRegistration<Canvas> registration("Canvas");

std::vector<Canvas*>& Enabled()
{
    static std::vector<Canvas*> list;
    return list;
}

// A reset empties the list, so pointers to canvases from before it are not kept.
[[maybe_unused]] const bool registeredReset = (Engine::AddResetHook([] { Enabled().clear(); }), true);
} // namespace

float Canvas::scaleFactor() const
{
    if (!scaleWithScreenSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes doubling and halving cancel out. At 3840 by 1080 against 1920 by
    // 1080, w is 1 and h is 0, so a match of 0.5 gives 2^0.5, about 1.41, and a match of 1 gives
    // 1.
    return std::exp2(w + (h - w) * m);
}

RectTransform* Canvas::rectTransform() const
{
    return dynamic_cast<RectTransform*>(transform());
}

bool Canvas::isRootCanvas() const
{
    // The search starts at the parent, so the canvas does not find itself, and it does not look at
    // whether an ancestor's canvas is enabled.
    for (GameObject* go = gameObject()->parentObject(); go; go = go->parentObject())
        if (go->GetComponent<Canvas>())
            return false;
    return true;
}

void Canvas::Refresh()
{
    RectTransform* rt = rectTransform();
    if (!rt)
    {
        Debug::LogError("Canvas on '" + gameObject()->Path() + "' needs a RectTransform");
        return;
    }
    if (!isRootCanvas())
        return;
    float scale = scaleFactor();
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // On a 1280 by 720 screen with the default reference the scale is 2/3, so the rectangle is
    // 1920 by 1080 units.
    rt->SetSizeDelta({w / scale, h / scale});
    rt->SetRotation(Quaternion::identity());
    Transform* p = rt->parent();
    Vector3 parentScale = p ? p->lossyScale() : Vector3::one();
    // A parent axis scaled to zero leaves the value undivided instead of making it infinite.
    auto div = [](float _a, float _b) { return _b != 0.0f ? _a / _b : _a; };
    // Dividing by the parent's world scale cancels it, so one canvas unit spans scale pixels even
    // below a scaled parent.
    rt->SetLocalScale({div(scale, parentScale.x), div(scale, parentScale.y), 1.0f});
    // The pivot is the centre, so half the screen size puts the bottom left corner at the origin.
    rt->SetPosition({w * 0.5f, h * 0.5f, 0.0f});
}

std::vector<Canvas*> Canvas::RootCanvases()
{
    std::vector<Canvas*> out;
    RootCanvases(out);
    return out;
}

void Canvas::RootCanvases(std::vector<Canvas*>& _out)
{
    _out.clear();
    for (Canvas* c : Enabled())
        if (c->isRootCanvas())
            _out.push_back(c);
    // Instance ids are unique, so the order is total and a plain sort (which needs no buffer) will do.
    std::sort(_out.begin(), _out.end(),
              [](const Canvas* _a, const Canvas* _b)
              {
                  if (_a->sortingOrder != _b->sortingOrder)
                      return _a->sortingOrder < _b->sortingOrder;
                  return _a->GetInstanceID() < _b->GetInstanceID();
              });
}

void Canvas::OnEnable()
{
    Enabled().push_back(this);
    screenListener = Screen::changed().Add([this] { Refresh(); }, this);
    Refresh();
}

void Canvas::OnDisable()
{
    std::erase(Enabled(), this);
    Screen::changed().Remove(screenListener);
    screenListener = 0;
}

void Canvas::Reflect(Fields& _fields)
{
    _fields.Field("sortingOrder", sortingOrder);
    _fields.Field("referenceResolution", referenceResolution);
    _fields.Field("matchWidthOrHeight", matchWidthOrHeight);
    _fields.Field("scaleWithScreenSize", scaleWithScreenSize);
}

} // namespace engine
