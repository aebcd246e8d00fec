#include "engine/ui/CanvasRenderList.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine
{
namespace
{
using Controls = std::unordered_map<const Graphic*, const Selectable*>;

void CollectControls(const Transform* _t, Controls& _out)
{
    for (Selectable* s : _t->gameObject()->GetComponents<Selectable>())
        if (s->enabled() && s->targetGraphic)
            _out[s->targetGraphic] = s;
    for (const Transform* c : _t->children())
        CollectControls(c, _out);
}

Color Times(Color _a, Color _b) { return {_a.r * _b.r, _a.g * _b.g, _a.b * _b.b, _a.a * _b.a}; }

Rect Intersect(const Rect& _a, const Rect& _b)
{
    float x0 = std::max(_a.xMin(), _b.xMin()), y0 = std::max(_a.yMin(), _b.yMin());
    float x1 = std::min(_a.xMax(), _b.xMax()), y1 = std::min(_a.yMax(), _b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

struct Walk
{
    const Controls& controls;
    std::vector<UIDrawItem>& out;

    void Visit(const Transform* _t, float _alpha, bool _clipped, Rect _clip)
    {
        const GameObject* go = _t->gameObject();
        if (!go->activeSelf() || go->IsDestroyed())
            return;
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>())
            if (g->enabled())
                _alpha = g->ignoreParentGroups ? g->alpha : _alpha * g->alpha;
        auto* rt = dynamic_cast<const RectTransform*>(_t);
        if (rt)
        {
            Vector3 s = rt->lossyScale();
            if (s.x == 0.0f || s.y == 0.0f)
                return;
            for (const auto& c : go->components())
                if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled() && !g->IsDestroyed())
                    Add(*g, *rt, _alpha, _clipped, _clip);
            if (RectMask* m = go->GetComponent<RectMask>(); m && m->enabled())
            {
                _clip = _clipped ? Intersect(_clip, rt->worldRect()) : rt->worldRect();
                _clipped = true;
            }
        }
        for (const Transform* c : _t->children())
            Visit(c, _alpha, _clipped, _clip);
    }

    void Add(const Graphic& _g, const RectTransform& _rt, float _alpha, bool _clipped, Rect _clip)
    {
        UIDrawItem item;
        item.object = _g.gameObject();
        item.corners = _rt.GetWorldCorners();
        item.bounds = _rt.worldRect();
        item.clipped = _clipped;
        item.clip = _clip;
        Color tint = Color::white();
        const Selectable* control = nullptr;
        if (auto it = controls.find(&_g); it != controls.end())
        {
            control = it->second;
            tint = control->CurrentTint();
        }
        item.color = Times(_g.color, tint);
        item.color.a *= _alpha;
        if (auto* image = dynamic_cast<const Image*>(&_g))
        {
            item.kind = UIDrawItem::Kind::Image;
            std::string_view swap = control ? control->CurrentSpriteOverride() : std::string_view{};
            item.sprite = swap.empty() ? image->sprite : std::string(swap);
            item.imageType = image->type;
            item.fillMethod = image->fillMethod;
            item.fillAmount = image->fillAmount();
            item.fillOrigin = image->fillOrigin;
            item.fillClockwise = image->fillClockwise;
            item.preserveAspect = image->preserveAspect;
        }
        else if (auto* text = dynamic_cast<const Text*>(&_g))
        {
            item.kind = UIDrawItem::Kind::Text;
            item.glowColor = text->glowColor;
            AddText(*text, _rt, tint, _alpha, item);
        }
        else
            return;
        out.push_back(std::move(item));
    }

    static void AddText(const Text& _text, const RectTransform& _rt, Color _tint, float _alpha, UIDrawItem& _item)
    {
        Rect r = _rt.rect();
        TextLayoutResult layout = _text.Layout();
        std::vector<Vector2> offsets = _text.LineOffsets(layout, r);
        const std::vector<TextRun>& runs = _text.runs();
        float scale = _rt.lossyScale().y;
        for (std::size_t i = 0; i < layout.lines.size(); ++i)
            for (const auto& piece : layout.lines[i].pieces)
            {
                const TextRun& run = runs[piece.run];
                UIDrawItem::TextPiece p;
                p.text = piece.text;
                p.sprite = piece.sprite;
                // A colour tag sets the hue; the text's own alpha still fades it.
                Color c = _text.color;
                if (run.color)
                    c = {run.color->r, run.color->g, run.color->b, run.color->a * _text.color.a};
                p.color = Times(c, _tint);
                p.color.a *= _alpha;
                p.size = piece.size * scale;
                Vector3 topLeft = _rt.TransformPoint({r.x + offsets[i].x + piece.x, r.yMax() - offsets[i].y, 0});
                p.position = {topLeft.x, topLeft.y};
                p.width = piece.width * std::fabs(_rt.lossyScale().x);
                p.bold = run.bold;
                p.italic = run.italic;
                _item.pieces.push_back(std::move(p));
            }
    }
};
} // namespace

std::vector<UIDrawItem> CanvasRenderList::Build()
{
    CanvasUpdater::Run();
    std::vector<UIDrawItem> out;
    for (Canvas* c : Canvas::RootCanvases())
        Append(*c, out);
    return out;
}

void CanvasRenderList::Append(const Canvas& _canvas, std::vector<UIDrawItem>& _out)
{
    Controls controls;
    CollectControls(_canvas.transform(), controls);
    Walk walk{controls, _out};
    walk.Visit(_canvas.transform(), 1.0f, false, Rect{});
}

} // namespace engine
