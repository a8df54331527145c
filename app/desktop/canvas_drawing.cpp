// The interface half of the frame: every canvas graphic in draw order, with the particle
// effects that live in canvases drawn on top of their canvas's layer.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/desktop/frame_renderer.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app::desktop {

namespace {

struct CanvasParticles {
    int sortingOrder;
    const engine::ParticleSystem* system;
};

void CollectParticles(const engine::GameObject* g, const engine::Canvas* canvas,
                      std::vector<CanvasParticles>& out) {
    if (!g->activeInHierarchy() || g->destroyRequested()) return;
    if (auto* c = g->GetComponent<engine::Canvas>()) {
        if (!c->enabled) return;
        canvas = c;
    }
    if (canvas) {
        for (const auto& owned : g->components()) {
            if (!owned->Is<engine::ParticleSystem>()) continue;
            auto* ps = static_cast<const engine::ParticleSystem*>(owned.get());
            if (ps->isActiveAndEnabled() && ps->particleCount() > 0)
                out.push_back({canvas->effectiveSortingOrder(), ps});
        }
    }
    for (const engine::GameObject* child : g->children()) CollectParticles(child, canvas, out);
}

// Where a radial fill's edge crosses the unit square's border, going out from its centre at
// `angle` (radians, counter-clockwise from +x): fractions of the square, v up.
engine::Vec2 SquareEdge(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    float reach = 0.5f / std::max(std::abs(c), std::abs(s));
    return {0.5f + c * reach, 0.5f + s * reach};
}

float StartAngle(engine::Image::FillOrigin origin) {
    switch (origin) {
        case engine::Image::FillOrigin::Bottom:
            return -float(M_PI) / 2;
        case engine::Image::FillOrigin::Right:
            return 0;
        case engine::Image::FillOrigin::Top:
            return float(M_PI) / 2;
        case engine::Image::FillOrigin::Left:
            return float(M_PI);
    }
    return 0;
}

// `r` moved by (x, y), as an unturned quad on whole pixels.
Quad OnPixels(const SDL_Rect& r, int x, int y) {
    const float x0 = float(x + r.x), y0 = float(y + r.y);
    const float x1 = x0 + float(r.w), y1 = y0 + float(r.h);
    return {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
}

engine::Color ColorOf(SDL_Color c) {
    return {float(c.r) / 255, float(c.g) / 255, float(c.b) / 255, float(c.a) / 255};
}

Quad CornersOf(const engine::RectTransform& rt, const Letterbox& box) {
    auto c = rt.GetWorldCorners();
    return {box.ToDrawable(c[0]), box.ToDrawable(c[1]), box.ToDrawable(c[2]), box.ToDrawable(c[3])};
}

}  // namespace

void FrameRenderer::DrawCanvases() {
    // Particles count only under a canvas: the world pass stopped at the top of each.
    std::vector<CanvasParticles> particles;
    for (const engine::GameObject* top : canvasTops_) CollectParticles(top, nullptr, particles);
    std::stable_sort(particles.begin(), particles.end(),
                     [](const auto& a, const auto& b) { return a.sortingOrder < b.sortingOrder; });
    std::size_t next = 0;
    auto drawParticlesBefore = [&](int order, bool all) {
        while (next < particles.size() && (all || particles[next].sortingOrder < order))
            DrawParticles(*particles[next++].system, true);
    };
    const engine::RectTransform* clipped = nullptr;
    for (const engine::CanvasGraphic& g : engine::CollectCanvasGraphics()) {
        drawParticlesBefore(g.sortingOrder, false);
        if (g.clip != clipped) {
            // A scroll view's content shows inside its viewport only (and never in the bars).
            clipped = g.clip;
            SDL_Rect view = clip_;
            if (clipped) {
                const SDL_Rect r = DrawContext::PixelRect(CornersOf(*clipped, box_));
                if (!SDL_IntersectRect(&clip_, &r, &view)) view = SDL_Rect{r.x, r.y, 0, 0};
            }
            draw_.SetClip(&view);
        }
        const DrawnKind kind = kinds_.Of(g.graphic);
        if (kind == DrawnKind::Image)
            DrawImage(*static_cast<const engine::Image*>(g.graphic), g.alpha);
        else if (kind == DrawnKind::Text)
            DrawText(*static_cast<const engine::Text*>(g.graphic), g.alpha);
    }
    if (clipped) draw_.SetClip(&clip_);
    drawParticlesBefore(0, true);
}

void FrameRenderer::DrawImage(const engine::Image& image, float alpha) {
    const engine::RectTransform* rt = image.rectTransform();
    if (!rt) return;
    engine::Rect rect = rt->rect();
    if (rect.width <= 0 || rect.height <= 0) return;
    Quad q = CornersOf(*rt, box_);
    engine::Color color = image.color;
    color.a *= alpha;
    if (color.a <= 0.002f) return;
    using Fill = engine::Image::FillMethod;
    using Origin = engine::Image::FillOrigin;
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    bool filled = image.fillMethod != Fill::None;
    if (filled && fill <= 0) return;

    const SpriteInfo* info = image.sprite.empty() ? nullptr : Lookup(image.sprite);
    if (!image.sprite.empty() && !info) return;
    if (!info) {
        // A plain colour: the shade behind a popup, a blocker, a bar.
        if (image.fillMethod == Fill::Horizontal)
            q = image.fillOrigin == Origin::Right ? q.Sub(1 - fill, 0, 1, 1) : q.Sub(0, 0, fill, 1);
        else if (image.fillMethod == Fill::Vertical)
            q = image.fillOrigin == Origin::Top ? q.Sub(0, 1 - fill, 1, 1) : q.Sub(0, 0, 1, fill);
        draw_.Fill(q, color);
        return;
    }
    engine::Vec2 native = info->InterfaceSize();
    if (image.preserveAspect) {
        float aspect = native.x / native.y, wanted = rect.width / rect.height;
        if (wanted > aspect) {
            float w = aspect / wanted;
            q = q.Sub((1 - w) / 2, 0, (1 + w) / 2, 1);
            rect.width *= w;
        } else {
            float h = wanted / aspect;
            q = q.Sub(0, (1 - h) / 2, 1, (1 + h) / 2);
            rect.height *= h;
        }
    }
    switch (image.fillMethod) {
        case Fill::Horizontal:
            if (image.fillOrigin == Origin::Right)
                DrawSpritePart(image.sprite, *info, q.Sub(1 - fill, 0, 1, 1), 1 - fill, 0, 1, 1,
                               color);
            else
                DrawSpritePart(image.sprite, *info, q.Sub(0, 0, fill, 1), 0, 0, fill, 1, color);
            return;
        case Fill::Vertical:
            if (image.fillOrigin == Origin::Top)
                DrawSpritePart(image.sprite, *info, q.Sub(0, 1 - fill, 1, 1), 0, 0, 1, fill, color);
            else
                DrawSpritePart(image.sprite, *info, q.Sub(0, 0, 1, fill), 0, 1 - fill, 1, 1, color);
            return;
        case Fill::Radial360: {
            float ppu = std::max((q.br - q.bl).Magnitude() / info->viewBox.x,
                                 (q.tl - q.bl).Magnitude() / info->viewBox.y);
            SpriteTexture t = sprites_.Get(image.sprite, ppu);
            if (!t.texture) return;
            SDL_Color c = ToSdl(color);
            float start = StartAngle(image.fillOrigin);
            float sweep = fill * 2 * float(M_PI) * (image.fillClockwise ? -1.0f : 1.0f);
            int steps = std::max(2, int(std::ceil(fill * 48)));
            auto vertex = [&](engine::Vec2 uv) {
                engine::Vec2 p = q.At(uv.x, uv.y);
                return SDL_Vertex{{p.x, p.y}, c, {uv.x, 1 - uv.y}};
            };
            std::vector<SDL_Vertex> v;
            for (int i = 0; i < steps; ++i) {
                float a0 = start + sweep * float(i) / float(steps);
                float a1 = start + sweep * float(i + 1) / float(steps);
                v.push_back(vertex({0.5f, 0.5f}));
                v.push_back(vertex(SquareEdge(a0)));
                v.push_back(vertex(SquareEdge(a1)));
            }
            draw_.Triangles(v, t.texture);
            return;
        }
        case Fill::None:
            break;
    }
    if (!info->slice) {
        DrawSpritePart(image.sprite, *info, q, 0, 0, 1, 1, color);
        return;
    }
    // Nine slices: the corners keep their drawn size, the edges and the middle stretch. Insets
    // shrink together when the rect is smaller than the corners.
    auto [left, top, right, bottom] = *info->slice;
    float k = 1;
    if (left + right > rect.width) k = std::min(k, rect.width / (left + right));
    if (top + bottom > rect.height) k = std::min(k, rect.height / (top + bottom));
    const float rx[4] = {0, left * k / rect.width, 1 - right * k / rect.width, 1};
    const float ix[4] = {0, left / native.x, 1 - right / native.x, 1};
    const float ry[4] = {0, bottom * k / rect.height, 1 - top * k / rect.height, 1};  // v up
    const float iy[4] = {1, 1 - bottom / native.y, top / native.y, 0};  // from the picture's top
    // One raster for all nine, at the corners' size: the stretched middle is a flat fill.
    float scale = (q.br - q.bl).Magnitude() / rect.width;
    float ppu = k * scale * native.x / info->viewBox.x;
    std::optional<SDL_Color> middle;
    if (DrawContext::Upright(q)) {
        // Held at one size, the nine pieces are put together once and copied whole.
        SpriteTexture t = sprites_.Get(image.sprite, ppu);
        SDL_Rect whole = DrawContext::PixelRect(q);
        std::vector<SlicePiece> pieces;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                SDL_Rect dst =
                    DrawContext::PixelRect(q.Sub(rx[col], ry[row], rx[col + 1], ry[row + 1]));
                float u0 = ix[col], u1 = ix[col + 1], v0 = iy[row + 1], v1 = iy[row];
                SDL_Rect src{int(std::lround(u0 * float(t.width))),
                             int(std::lround(v0 * float(t.height))), 0, 0};
                src.w = std::max(1, int(std::lround(u1 * float(t.width))) - src.x);
                src.h = std::max(1, int(std::lround(v1 * float(t.height))) - src.y);
                if (dst.w <= 0 || dst.h <= 0 || u1 - u0 <= 1e-4f || v1 - v0 <= 1e-4f) continue;
                pieces.push_back({src, {dst.x - whole.x, dst.y - whole.y, dst.w, dst.h}});
            }
        }
        // The middle's colour, when plain, is looked at once per raster (a small part of it).
        middle = slices_.PlainPart(image.sprite, t.texture,
                                   pieces.size() == 9 ? pieces[4].src : SDL_Rect{});
        SliceTexture composed =
            slices_.Get(image.sprite, t.texture, {whole.w, whole.h}, pieces, middle);
        if (composed.texture && !composed.flatMiddle) {
            draw_.Texture(composed.texture, nullptr, q, color);
            return;
        }
        if (composed.texture) {
            // The border as four strips of the picture and the plain middle as a fill.
            const SDL_Rect in = composed.inner;
            const int w = whole.w, h = whole.h;
            const SDL_Rect strips[] = {{0, 0, w, in.y},
                                       {0, in.y + in.h, w, h - in.y - in.h},
                                       {0, in.y, in.x, in.h},
                                       {in.x + in.w, in.y, w - in.x - in.w, in.h}};
            for (const SDL_Rect& r : strips)
                if (r.w > 0 && r.h > 0)
                    draw_.Texture(composed.texture, &r, OnPixels(r, whole.x, whole.y), color);
            const SDL_Color m = composed.middle;
            draw_.Fill(OnPixels(in, whole.x, whole.y), Multiply(color, ColorOf(m)));
            return;
        }
        // Changing size (a popup growing in): the pieces one by one, a plain middle filled.
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Quad piece = q.Sub(rx[col], ry[row], rx[col + 1], ry[row + 1]);
            if (row == 1 && col == 1 && middle) {
                // On the whole pixels the stretched middle would cover, so no seam shows.
                draw_.Fill(OnPixels(DrawContext::PixelRect(piece), 0, 0),
                           Multiply(color, ColorOf(*middle)));
                continue;
            }
            DrawSpritePart(image.sprite, *info, piece, ix[col], iy[row + 1], ix[col + 1], iy[row],
                           color, ppu);
        }
    }
}

void FrameRenderer::DrawText(const engine::Text& text, float alpha) {
    const engine::RectTransform* rt = text.rectTransform();
    if (!rt || text.text.empty()) return;
    engine::Rect rect = rt->rect();
    if (rect.width <= 0 || rect.height <= 0) return;
    Quad q = CornersOf(*rt, box_);
    float scale = (q.br - q.bl).Magnitude() / rect.width;  // drawable pixels per rect unit
    int pixels = int(std::lround(float(text.fontSize) * scale));
    if (pixels < 2) return;
    int outline =
        text.outlineWidth > 0 ? std::max(1, int(std::lround(text.outlineWidth * scale))) : 0;
    // The alignments run upper-left to lower-right, three to a row.
    int column = int(text.alignment) % 3, line = int(text.alignment) / 3;
    TextAlign align = column == 0   ? TextAlign::Left
                      : column == 1 ? TextAlign::Center
                                    : TextAlign::Right;
    // A little taller than the rect is still fine: line spacing is generous.
    // The colours go into the glyphs; only the opacity is applied when copying.
    TextTexture t = texts_.Get(
        text.text, pixels, text.bold, outline, std::max(1, int(rect.width * scale)),
        int(rect.height * scale * 1.2f) + 2, align, ToSdl(text.color), ToSdl(text.outlineColor));
    if (!t.fill) return;
    float w = float(t.width) * t.zoom / scale / rect.width;
    float h = float(t.height) * t.zoom / scale / rect.height;
    float u0 = column == 0 ? 0 : column == 1 ? (1 - w) / 2 : 1 - w;
    float v0 = line == 0 ? 1 - h : line == 1 ? (1 - h) / 2 : 0;
    engine::Color fill{1, 1, 1, text.color.a * alpha};
    if (t.outline) {
        float ox = float(t.outlinePixels) * t.zoom / scale / rect.width;
        float oy = float(t.outlinePixels) * t.zoom / scale / rect.height;
        engine::Color edge{1, 1, 1, text.outlineColor.a * fill.a};
        draw_.Texture(t.outline, nullptr, q.Sub(u0 - ox, v0 - oy, u0 + w + ox, v0 + h + oy), edge,
                      true);
    }
    draw_.Texture(t.fill, nullptr, q.Sub(u0, v0, u0 + w, v0 + h), fill, true);
}

}  // namespace app::desktop
