/*
 * Turns canvas hierarchies into flat draw items. Build updates the layout first, then Append
 * handles one root canvas at a time: it maps target graphics to their controls and walks the tree
 * from the canvas down. The walk carries placement, alpha and clip rectangle from parent to child,
 * and Add and AddText combine these with the graphic's own settings and its control's state. Items
 * are pushed in visiting order, which is the drawing order.
 */
#include "engine/ui/CanvasRenderList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasComponentKind.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine
{
namespace
{
using Controls = std::unordered_map<const Graphic*, const Selectable*>;

// The map is built before the walk because a control can target a graphic anywhere, not just on
// its own object. If two enabled controls name the same graphic, the one visited later wins.
void CollectControls(const Transform* _t, Controls& _out)
{
    for (Selectable* s : _t->gameObject()->GetComponents<Selectable>())
        if (s->enabled() && s->targetGraphic)
            _out[s->targetGraphic] = s;
    for (const Transform* c : _t->children())
        CollectControls(c, _out);
}

Color Times(Color _a, Color _b)
{
    return {_a.r * _b.r, _a.g * _b.g, _a.b * _b.b, _a.a * _b.a};
}

// Rectangles that do not overlap give a zero size rather than a negative one: x ranges 0 to 10 and
// 20 to 30 give x0 = 20, x1 = 10 and a width of 0.
Rect Intersect(const Rect& _a, const Rect& _b)
{
    float x0 = std::max(_a.xMin(), _b.xMin()), y0 = std::max(_a.yMin(), _b.yMin());
    float x1 = std::min(_a.xMax(), _b.xMax()), y1 = std::min(_a.yMax(), _b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Holds references to the control map and the output list, so both must outlive the walk.
struct Walk
{
    const Controls& controls;
    std::vector<UIDrawItem>& out;

    // Alpha and clip are passed by value: what an object changes reaches its children but not its
    // siblings.
    void Visit(const Transform* _t, const RectPlacement& _place, float _alpha, bool _clipped, Rect _clip)
    {
        const GameObject* go = _t->gameObject();
        if (!go->activeSelf() || go->IsDestroyed())
            return;
        std::uint8_t kinds = 0;
        for (const auto& c : go->components())
        {
            std::uint8_t kind = c->IsDestroyed() ? 0 : CanvasComponentKind::Of(*c);
            kinds |= kind;
            // Groups are applied before any graphic is added, so they fade graphics on their own
            // object whatever the component order. An inherited alpha of 0.5 and a group alpha of
            // 0.4 give 0.2, or 0.4 if the group ignores its parents. The kind bit came from a
            // dynamic cast, which is what makes the static cast valid.
            if (kind & CanvasComponentKind::Group)
                if (auto* g = static_cast<const CanvasGroup*>(c.get()); g->enabled())
                    _alpha = g->ignoreParentGroups ? g->alpha : _alpha * g->alpha;
        }
        if (kinds & CanvasComponentKind::Rect)
        {
            // Returning here drops the children as well.
            if (_place.scaleX() == 0.0f || _place.scaleY() == 0.0f)
                return;
            for (const auto& c : go->components())
                if (!c->IsDestroyed() && (CanvasComponentKind::Of(*c) & CanvasComponentKind::Graphic))
                    if (auto* g = static_cast<const Graphic*>(c.get()); g->enabled())
                        Add(*g, _place, _alpha, _clipped, _clip);
            // Masks come after the object's own graphics, so a mask clips its descendants but not
            // a graphic beside it. Nested masks narrow the clip to their common area.
            for (const auto& c : go->components())
                if (!c->IsDestroyed() && (CanvasComponentKind::Of(*c) & CanvasComponentKind::Mask))
                    if (static_cast<const RectMask*>(c.get())->enabled())
                    {
                        _clip = _clipped ? Intersect(_clip, _place.Bounds()) : _place.Bounds();
                        _clipped = true;
                    }
        }
        for (const Transform* c : _t->children())
            Visit(c, _place.Child(*c), _alpha, _clipped, _clip);
    }

    // Copies what drawing needs into a self-contained item. A graphic that is neither an image nor
    // a text adds nothing.
    void Add(const Graphic& _g, const RectPlacement& _place, float _alpha, bool _clipped, Rect _clip)
    {
        UIDrawItem item;
        item.object = _g.gameObject();
        item.corners = _place.Corners();
        item.bounds = _place.Bounds();
        item.clipped = _clipped;
        item.clip = _clip;
        item.material = _g.materialForRendering();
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
            // An empty override, or no control at all, keeps the image's own sprite.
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
            AddText(*text, _place, tint, _alpha, item);
        }
        else
            return;
        out.push_back(std::move(item));
    }

    // Makes one entry per laid out piece. A piece's run index leads to its style, and its line
    // index to the line's offset.
    static void AddText(const Text& _text, const RectPlacement& _place, Color _tint, float _alpha,
                        UIDrawItem& _item)
    {
        Rect r = _place.rect;
        const TextLayoutResult& layout = _text.Layout();
        std::vector<Vector2> offsets = _text.LineOffsets(layout, r);
        const std::vector<TextRun>& runs = _text.runs();
        float scale = _place.scaleY();
        for (std::size_t i = 0; i < layout.lines.size(); ++i)
            for (const auto& piece : layout.lines[i].pieces)
            {
                const TextRun& run = runs[piece.run];
                UIDrawItem::TextPiece p;
                p.text = piece.text;
                p.sprite = piece.sprite;
                // A colour tag sets the hue; the text's own alpha still fades it.
                Color c = _text.color;
                // A tag alpha of 0.5 on a text with alpha 0.5 starts at 0.25, before tint and
                // group alpha.
                if (run.color)
                    c = {run.color->r, run.color->g, run.color->b, run.color->a * _text.color.a};
                p.color = Times(c, _tint);
                p.color.a *= _alpha;
                // Font size follows the vertical scale, while the width below follows the
                // horizontal one.
                p.size = piece.size * scale;
                // Line offsets count down from the top edge while y points up, hence the
                // subtraction. With r.x = -50, yMax = 20, offset (10, 5) and piece.x = 3, the
                // local point is (-37, 15).
                Vector3 topLeft = _place.ToWorld({r.x + offsets[i].x + piece.x, r.yMax() - offsets[i].y, 0});
                p.position = {topLeft.x, topLeft.y};
                p.width = piece.width * _place.scaleX();
                p.bold = run.bold;
                p.italic = run.italic;
                _item.pieces.push_back(std::move(p));
            }
    }
};
} // namespace

std::vector<UIDrawItem> CanvasRenderList::Build()
{
    // Must come before the canvases are read, since placements are computed from the rectangles it
    // updates.
    CanvasUpdater::Run();
    std::vector<UIDrawItem> out;
    for (Canvas* c : Canvas::RootCanvases())
        Append(*c, out);
    return out;
}

// Adds to the list without clearing it and does not update the layout, so a caller other than
// Build has to see to that first.
void CanvasRenderList::Append(const Canvas& _canvas, std::vector<UIDrawItem>& _out)
{
    Controls controls;
    CollectControls(_canvas.transform(), controls);
    Walk walk{controls, _out};
    walk.Visit(_canvas.transform(), RectPlacement::Of(*_canvas.transform()), 1.0f, false, Rect{});
}

} // namespace engine
