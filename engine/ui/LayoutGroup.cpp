/*
 * Keeps a list of enabled layout groups and runs their layouts in depth order. Groups join and
 * leave the list as they are enabled and disabled; a rebuild takes all of them or those under one
 * root and lays them out in two passes. Derived groups supply the arrangement and use the helpers
 * here to collect, measure and place children.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine
{
namespace
{
// Holds plain pointers, so a group has to leave the list before it is destroyed.
std::vector<LayoutGroup*>& Live()
{
    static std::vector<LayoutGroup*> list;
    return list;
}

[[maybe_unused]] const bool registeredReset = (Engine::AddResetHook([] { Live().clear(); }), true);

// Counts the group's own transform too, so a root has depth 1.
int Depth(const LayoutGroup* _g)
{
    int d = 0;
    for (const Transform* t = _g->transform(); t; t = t->parent())
        ++d;
    return d;
}

void Apply(std::vector<LayoutGroup*> _groups)
{
    std::vector<std::pair<int, LayoutGroup*>> byDepth;
    byDepth.reserve(_groups.size());
    for (LayoutGroup* g : _groups)
        byDepth.emplace_back(Depth(g), g);
    // Deepest first; groups at equal depth keep their order in the list.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& _a, const auto& _b) { return _a.first > _b.first; });
    for (auto& [d, g] : byDepth)
        g->ApplyLayout();
    // The second pass is needed because a parent may have resized a nested group after that group
    // placed its own children.
    for (auto it = byDepth.rbegin(); it != byDepth.rend(); ++it)
        it->second->ApplyLayout();
}
} // namespace

RectTransform* LayoutGroup::rectTransform() const
{
    return dynamic_cast<RectTransform*>(transform());
}

void LayoutGroup::RebuildAll()
{
    Apply(Live());
}

void LayoutGroup::Rebuild(RectTransform* _root)
{
    if (!_root)
        return;
    std::vector<LayoutGroup*> under;
    for (LayoutGroup* g : Live())
        if (g->transform()->IsChildOf(_root))
            under.push_back(g);
    Apply(std::move(under));
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->children())
        if (child->gameObject()->activeSelf() && !child->gameObject()->IsDestroyed())
            if (auto* rt = dynamic_cast<RectTransform*>(child))
                out.push_back(rt);
    return out;
}

float LayoutGroup::PreferredSize(const RectTransform* _child, int _axis)
{
    GameObject* go = _child->gameObject();
    // An enabled group decides before a text on the same object does, and the first enabled one
    // wins.
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
        if (g->enabled())
            return _axis == 0 ? g->ContentSize().x : g->ContentSize().y;
    if (Text* t = go->GetComponent<Text>(); t && t->enabled())
        return _axis == 0 ? t->preferredWidth() : t->preferredHeight();
    Vector2 s = _child->size();
    return _axis == 0 ? s.x : s.y;
}

void LayoutGroup::Place(RectTransform* _child, float _left, float _top, Vector2 _size) const
{
    // With both anchors on the parent's top-left corner, the size delta is the whole size,
    // whatever the parent measures.
    _child->SetAnchors({0, 1}, {0, 1});
    _child->SetSizeDelta(_size);
    Vector2 pivot = _child->pivot();
    // The position is that of the pivot, with y pointing up: left 10, top 20, size 100 by 40 and a
    // centred pivot give (60, -40).
    _child->SetAnchoredPosition({_left + pivot.x * _size.x, -(_top + (1.0f - pivot.y) * _size.y)});
}

void LayoutGroup::OnEnable()
{
    Live().push_back(this);
}
void LayoutGroup::OnDisable()
{
    std::erase(Live(), this);
}

void LayoutGroup::Reflect(Fields& _fields)
{
    _fields.Field("padding", padding);
    _fields.Field("childAlignment", childAlignment);
    _fields.Field("fitContentSize", fitContentSize);
}

} // namespace engine
