/*
 * Walks each root canvas's object tree and draws its images and texts as SDL calls, turning engine
 * coordinates (y up) into window pixels (y down) with the height given to Draw. Draw stores that
 * size first, then DrawObject recurses from parent to children, carrying the mask clip by value
 * and sending graphics to DrawImage or DrawText. Both look up textures in the shared caches;
 * DrawImage falls back to plain shapes when there is none. Clip and texture tint are state held by
 * SDL, so they are set again before the draws that depend on them.
 */
#include "engine/backend/sdl/SdlCanvasRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine
{
namespace
{
// No value means unclipped, so the first mask is taken whole. Rectangles that don't meet give a
// zero size, not an empty optional, which would switch clipping off: x spans 0 to 100 and 150 to
// 200 give x0 = 150, x1 = 100 and width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& _a, const Rect& _b)
{
    if (!_a)
        return _b;
    float x0 = std::max(_a->x, _b.x), y0 = std::max(_a->y, _b.y);
    float x1 = std::min(_a->xMax(), _b.xMax()), y1 = std::min(_a->yMax(), _b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Inline sprites without an image: a coin is gold, a gem violet, anything else grey.
Color InlineSpriteColour(const std::string& _name)
{
    if (_name == "Coin")
        return {0.98f, 0.78f, 0.18f, 1};
    if (_name == "Gem")
        return {0.62f, 0.35f, 0.95f, 1};
    return {0.7f, 0.7f, 0.7f, 1};
}
} // namespace

SdlCanvasRenderer::SdlCanvasRenderer(SDL_Renderer* _renderer, SdlTextCache& _text, SdlSpriteCache& _sprites)
    : renderer(_renderer), text(_text), sprites(_sprites)
{
}

void SdlCanvasRenderer::Draw(int _width, int _height)
{
    width = _width;
    height = _height;
    drawCount = 0;
    Canvas::RootCanvases(roots);
    for (Canvas* canvas : roots)
        DrawObject(*canvas->gameObject(), std::nullopt);
    // The last object drawn may have left its mask's clip on the renderer, which would cut
    // whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
    text.EndFrame();
}

void SdlCanvasRenderer::ApplyClip(const std::optional<Rect>& _clip)
{
    if (!_clip)
    {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    // SDL wants the top edge measured downwards, so with height 720 a clip whose yMax is 700
    // starts at row 20.
    SDL_Rect r{static_cast<int>(std::floor(_clip->x)), static_cast<int>(std::floor(height - _clip->yMax())),
               static_cast<int>(std::ceil(_clip->width)), static_cast<int>(std::ceil(_clip->height))};
    SDL_RenderSetClipRect(renderer, &r);
}

void SdlCanvasRenderer::DrawObject(GameObject& _object, std::optional<Rect> _clip)
{
    if (!_object.activeInHierarchy())
        return;
    // Zero alpha skips only this object's own graphics. The children are still visited, and each
    // works out its own effective alpha.
    float alpha = CanvasGroup::EffectiveAlpha(&_object);
    if (alpha > 0.0f)
    {
        // Set for each object, because the subtree of an earlier sibling may have left a narrower
        // clip behind.
        ApplyClip(_clip);
        for (const auto& component : _object.components())
        {
            if (component->IsDestroyed())
                continue;
            if (auto* image = dynamic_cast<Image*>(component.get()); image && image->isActiveAndEnabled())
                DrawImage(*image, alpha);
            else if (auto* label = dynamic_cast<Text*>(component.get()); label && label->isActiveAndEnabled())
                DrawText(*label, alpha);
        }
    }
    // Narrowed after the object's own graphics, so a mask clips its children but not its own
    // image. The clip is this call's copy, so siblings of the masked object keep the wider one.
    if (auto* mask = _object.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled())
        if (auto* rt = dynamic_cast<RectTransform*>(_object.transform()))
            _clip = Intersect(_clip, rt->worldRect());
    for (Transform* child : _object.transform()->children())
        DrawObject(*child->gameObject(), _clip);
}

void SdlCanvasRenderer::DrawImage(const Image& _image, float _alpha)
{
    RectTransform* rt = _image.rectTransform();
    if (!rt)
        return;
    Color c = _image.color;
    std::string_view sprite = _image.sprite;
    // A control's look while pressed or disabled, when this image is what it tints.
    for (const auto& component : _image.gameObject()->components())
        if (auto* control = dynamic_cast<Selectable*>(component.get());
            control && !control->IsDestroyed() && control->targetGraphic == &_image)
        {
            Color tint = control->CurrentTint();
            c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            if (!control->CurrentSpriteOverride().empty())
                sprite = control->CurrentSpriteOverride();
        }
    c.a *= _alpha;
    Rect local = rt->rect();
    if (c.a <= 0.0f || local.width <= 0.0f || local.height <= 0.0f)
        return;
    // Corners run bottom left, top left, top right, bottom right. The two greater-than tests
    // matter as well: an image turned by 180 degrees has straight edges too, but must take the
    // polygon path.
    const std::array<Vector3, 4> corners = rt->GetWorldCorners();
    // Upright when the bottom edge runs along x and the left edge along y: the common case, drawn as one
    // copy; anything turned goes through polygons mapped by the transform.
    const bool upright = std::fabs(corners[0].y - corners[3].y) < 0.01f &&
                         std::fabs(corners[0].x - corners[1].x) < 0.01f && corners[3].x > corners[0].x &&
                         corners[1].y > corners[0].y;
    SDL_Texture* texture = sprites.Get(sprite);
    float fill = _image.type == Image::Type::Filled ? _image.fillAmount() : 1.0f;
    if (fill <= 0.0f)
        return;
    // Counted after the early returns, so fully transparent, empty or unfilled images are not
    // included.
    ++drawCount;

    float x = local.x, y = local.y, w = local.width, h = local.height;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (_image.preserveAspect && texture)
    {
        int tw = 1, th = 1;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // The smaller ratio fits the whole texture inside, centred. A 50x50 texture in a 200x100
        // rectangle gives min(4, 2) = 2, so it is drawn 100x100 and x moves by 50.
        float s = std::min(w / tw, h / th);
        x += (w - tw * s) * 0.5f;
        y += (h - th * s) * 0.5f;
        w = tw * s;
        h = th * s;
    }
    // Local points (y up) to window pixels (y down); texture coordinates run down from the top.
    auto toScreen = [&](Vector2 _p)
    {
        Vector3 world = rt->TransformPoint({_p.x, _p.y, 0});
        return Vector2{world.x, height - world.y};
    };
    // Captures x, y, w and h by reference, so it follows the aspect fit above. It maps the current
    // rectangle to the full texture, which is why the straight fills below, which shrink that
    // rectangle, carry their own u and v.
    auto uvOf = [&](Vector2 _p) { return Vector2{(_p.x - x) / w, 1.0f - (_p.y - y) / h}; };
    SdlPainter painter(renderer);
    // Polygons here have at most 17 points (a radial fill's slice).
    auto drawPolygon = [&](std::span<const Vector2> _points)
    {
        Vector2 screen[17], uv[17];
        // A slice is the centre plus up to 16 rim points; the limit keeps the copy inside the
        // arrays.
        const std::size_t n = std::min<std::size_t>(_points.size(), 17);
        for (std::size_t i = 0; i < n; ++i)
        {
            screen[i] = toScreen(_points[i]);
            uv[i] = uvOf(_points[i]);
        }
        if (texture)
            painter.FillTexturedPolygon(std::span<const Vector2>(screen, n), std::span<const Vector2>(uv, n),
                                        texture, c);
        else
            painter.FillPolygon(std::span<const Vector2>(screen, n), c);
    };

    if (fill < 1.0f && (_image.fillMethod == Image::FillMethod::Horizontal ||
                        _image.fillMethod == Image::FillMethod::Vertical))
    {
        // Cut the rectangle (and the texture with it) from the fill's origin.
        if (_image.fillMethod == Image::FillMethod::Horizontal)
        {
            // With w = 100 and fill = 0.25 the cut is 25. From the right, x moves by 75 and u
            // starts at 0.75; from the left, u ends at 0.25.
            float cut = w * fill;
            if (_image.fillOrigin == 1)
                x += w - cut, u0 = 1 - fill;
            else
                u1 = fill;
            // Must come last, since the shift of x above needs the full width.
            w = cut;
        }
        else
        {
            // v runs down from the top, so a quarter fill from the bottom keeps v from 0.75 to 1,
            // and one from the top keeps 0 to 0.25.
            float cut = h * fill;
            if (_image.fillOrigin == 1)
                y += h - cut, v1 = fill; // from the top
            else
                v0 = 1 - fill;
            h = cut;
        }
        const Vector2 screen[4]{toScreen({x, y}), toScreen({x + w, y}), toScreen({x + w, y + h}),
                                toScreen({x, y + h})};
        // Same order as the points, from the bottom left; the bottom edge takes v1, the larger v.
        const Vector2 uv[4]{{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        if (texture)
            painter.FillTexturedPolygon(screen, uv, texture, c);
        else
            painter.FillPolygon(screen, c);
        return;
    }
    if (fill < 1.0f)
    {
        // Radial fills: a pie from the centre, from the origin's edge (bottom, right, top, left) and
        // clockwise by default, each point kept within the rectangle so a sprite is cut, not stretched.
        float span = _image.fillMethod == Image::FillMethod::Radial90    ? 90.0f
                     : _image.fillMethod == Image::FillMethod::Radial180 ? 180.0f
                                                                         : 360.0f;
        Vector2 centre{x + w * 0.5f, y + h * 0.5f};
        // Half the diagonal, so the circle reaches the corners: 50 for a 60x80 rectangle.
        float radius = std::sqrt(w * w + h * h) * 0.5f;
        float start = -90.0f + 90.0f * _image.fillOrigin;
        // Angles are in local space with y up, so clockwise is negative. Radial180 at fill 0.5
        // from the bottom sweeps from -90 to -180 degrees, ending at the left.
        float sweep = span * fill * (_image.fillClockwise ? -1.0f : 1.0f);
        // About one step per 6 degrees: a 90 degree sweep has 15 steps, which fit one slice of 16
        // rim points.
        int steps = std::max(2, static_cast<int>(std::fabs(sweep) / 6.0f));
        // Convex slices: a fan split into pieces of at most 90 degrees.
        for (int first = 0; first < steps;)
        {
            int last = std::min(steps, first + 15);
            Vector2 pie[17];
            std::size_t n = 0;
            pie[n++] = centre;
            for (int i = first; i <= last; ++i)
            {
                float a = (start + sweep * i / steps) * 3.14159265f / 180.0f;
                Vector2 p{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
                p.x = std::clamp(p.x, x, x + w);
                p.y = std::clamp(p.y, y, y + h);
                pie[n++] = p;
            }
            drawPolygon(std::span<const Vector2>(pie, n));
            // The next slice starts on this one's last rim point, so no gap opens between them.
            first = last;
        }
        return;
    }
    if (texture)
    {
        if (!upright)
        {
            const Vector2 quad[4]{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
            drawPolygon(quad);
            return;
        }
        // SDL keeps these on the texture, so the values of an earlier draw would otherwise stay.
        // Clamping comes before the cast because a colour above 1 would not fit a Uint8.
        SDL_SetTextureColorMod(texture, static_cast<Uint8>(std::clamp(c.r, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(c.g, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(c.b, 0.0f, 1.0f) * 255));
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::clamp(c.a, 0.0f, 1.0f) * 255));
        // With y up, the top edge is y + h; taking it as the first corner gives a positive height
        // after the flip.
        Vector2 topLeft = toScreen({x, y + h}), bottomRight = toScreen({x + w, y});
        SDL_FRect dst{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        return;
    }
    if (!upright)
    {
        const Vector2 quad[4]{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        drawPolygon(quad);
        return;
    }
    // The corner radius is a fifth of the shorter side, up to 12 pixels: 8 for a side of 40, 12
    // for a side of 100.
    Rect r = rt->worldRect();
    painter.FillRoundedRect(r.x, height - r.yMax(), r.width, r.height,
                            std::min(12.0f, std::min(r.width, r.height) * 0.2f), c);
}

void SdlCanvasRenderer::DrawText(const Text& _label, float _alpha)
{
    RectTransform* rt = _label.rectTransform();
    if (!rt || _label.text().empty())
        return;
    Color base = _label.color;
    base.a *= _alpha;
    if (base.a <= 0.0f)
        return;
    ++drawCount;
    // Text is rendered at its final pixel size, so the vertical scale goes into the font size. The
    // absolute value keeps that size positive under a mirrored parent.
    float scale = std::fabs(rt->lossyScale().y);
    if (scale <= 0.0f)
        return;
    Rect local = rt->rect();
    const TextLayoutResult& layout = _label.Layout();
    _label.LineOffsets(layout, local, lineOffsets);
    const std::vector<Vector2>& offsets = lineOffsets;
    const auto& runs = _label.runs();
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
    {
        const auto& line = layout.lines[i];
        // Line offsets count down from the rectangle's top edge.
        float top = local.yMax() - offsets[i].y;
        for (const auto& piece : line.pieces)
        {
            // A piece whose run index is out of range uses the label's colour and is not bold.
            const TextRun* run = piece.run < runs.size() ? &runs[piece.run] : nullptr;
            Color c = run && run->color ? *run->color : _label.color;
            // The division recovers the group's alpha from base. Label alpha 0.5 in a group at 0.5
            // gives 0.25 / 0.5 = 0.5, so a run's own opaque colour ends at 0.5.
            c.a *= base.a / std::max(_label.color.a, 1e-6f);
            float left = local.x + offsets[i].x + piece.x;
            // The line's baseline area: pieces sit at the bottom of their line.
            float pieceTop = top - (line.height - piece.size * TextLayout::LineHeightFactor);
            // Only the position goes through the transform; the piece itself is drawn upright.
            Vector3 world = rt->TransformPoint({left, pieceTop, 0});
            float sx = world.x, sy = height - world.y;
            float px = piece.size * scale;
            if (!piece.sprite.empty())
            {
                SDL_Texture* tex = sprites.Get(piece.sprite);
                if (tex)
                {
                    // A square of the text's size, lowered by a tenth. The fallback circle shares
                    // its centre, at 0.1 + 0.5 = 0.6 of the size.
                    SDL_FRect dst{sx, sy + px * 0.1f, px, px};
                    SDL_RenderCopyF(renderer, tex, nullptr, &dst);
                }
                else
                    SdlPainter(renderer).FillCircle({sx + px * 0.5f, sy + px * 0.6f}, px * 0.45f,
                                                    InlineSpriteColour(piece.sprite));
                continue;
            }
            Vector2 size;
            // Rounds to whole pixels but asks for at least 1, as tiny scaled text would round to
            // 0. The call also fills in size, used for the destination below.
            SDL_Texture* tex = text.Render(piece.text, std::max(1, static_cast<int>(std::lround(px))),
                                           run && run->bold, size);
            if (!tex)
                continue;
            SDL_SetTextureColorMod(tex, static_cast<Uint8>(std::clamp(c.r, 0.0f, 1.0f) * 255),
                                   static_cast<Uint8>(std::clamp(c.g, 0.0f, 1.0f) * 255),
                                   static_cast<Uint8>(std::clamp(c.b, 0.0f, 1.0f) * 255));
            SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::clamp(c.a, 0.0f, 1.0f) * 255));
            SDL_FRect dst{sx, sy, size.x, size.y};
            SDL_RenderCopyF(renderer, tex, nullptr, &dst);
        }
    }
}

} // namespace engine
