/*
 * Records a frame's drawing as commands and carries out those needed to bring the target up to
 * date. A frame takes Begin, then Add calls, then Finish. Add copies vertices and rectangles and
 * works out which pixels a command may touch; Finish has Damage compare the new frame with the
 * last one and runs the commands that reach each changed area under a clip. The two frames then
 * swap places, so the newer one is the next reference. Textures given to ForgetTexture wait in a
 * list common to all DisplayList objects.
 */
#include "app/desktop/display_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/desktop/direct_blend.h"
#include "app/desktop/texture_blend.h"

namespace app::desktop {

namespace {

// Every list alive, and the textures let go of that one of their frames may still name: each is
// destroyed once no frame names it, so no new texture can come back at its address while a
// kept frame would take it for the old one.
std::vector<const DisplayList*> g_lists;
std::vector<SDL_Texture*> g_doomed;

bool Names(const DrawFrame& frame, const SDL_Texture* texture) {
    return std::any_of(frame.commands.begin(), frame.commands.end(),
                       [texture](const DrawCommand& c) { return c.texture == texture; });
}

// More rectangles than this are merged: each one costs a pass over the commands.
constexpr std::size_t kMostRects = 8;
// Past this share of the frame, drawing it whole is as cheap and simpler.
constexpr double kWholeShare = 0.55;

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// Rectangles that do not meet give a size of 0, never a negative one: x from 0 to 10 against 20 to
// 30 gives x0 = 20, x1 = 10 and so w = 0.
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// An empty operand is left out, or a default rectangle at 0,0 would stretch the result to the top
// left corner. Add relies on this when it gathers spans from an empty start.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return !Empty(Intersection(a, b));
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

std::int64_t Area(const SDL_Rect& r) {
    return Empty(r) ? 0 : std::int64_t(r.w) * std::int64_t(r.h);
}

// The whole pixels a rectangle of float edges touches, and `margin` more around it.
SDL_Rect Around(float x0, float y0, float x1, float y1, int margin) {
    // Edges go outwards, so a pixel covered in part counts: 10.2 to 19.5 with a margin of 1 gives
    // 9 to 21, a width of 12.
    int ax = int(std::floor(x0)) - margin, ay = int(std::floor(y0)) - margin;
    int bx = int(std::ceil(x1)) + margin, by = int(std::ceil(y1)) + margin;
    return {ax, ay, std::max(0, bx - ax), std::max(0, by - ay)};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           SameColor(a.color, b.color) && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y;
}

// Each command is looked up in its own frame's buffers, and first is not compared, since equal
// drawing may lie at different places in the two. A texture drawn into again keeps its address, so
// content has to match as well.
bool Same(const DrawFrame& fa, const DrawCommand& a, const DrawFrame& fb, const DrawCommand& b) {
    if (a.kind != b.kind || a.blend != b.blend || a.flip != b.flip || a.clipped != b.clipped ||
        !SameColor(a.color, b.color) || (a.clipped && !SameRect(a.clip, b.clip)) ||
        a.texture != b.texture || a.content != b.content || !SameRect(a.src, b.src) ||
        a.dst.x != b.dst.x || a.dst.y != b.dst.y || a.dst.w != b.dst.w || a.dst.h != b.dst.h ||
        a.angle != b.angle || a.count != b.count)
        return false;
    if (a.kind == DrawCommand::Kind::Geometry) {
        for (std::uint32_t i = 0; i < a.count; ++i)
            if (!SameVertex(fa.vertices[a.first + i], fb.vertices[b.first + i])) return false;
    } else if (a.kind == DrawCommand::Kind::Spans) {
        for (std::uint32_t i = 0; i < a.count; ++i)
            if (!SameRect(fa.spans[a.first + i], fb.spans[b.first + i])) return false;
    }
    return true;
}

// Whether `c` writes every pixel of `r` without reading what was there: a plain fill or a
// pixel-for-pixel copy, unblended, on whole pixels and not clipped inside `r`. What comes
// before it there is never seen.
bool Hides(const DrawCommand& c, const SDL_Rect& r) {
    using K = DrawCommand::Kind;
    if (c.blend != SDL_BLENDMODE_NONE || (c.kind != K::Fill && c.kind != K::Copy)) return false;
    if (c.kind == K::Copy && !c.exact) return false;
    if (c.clipped && !Contains(c.clip, r)) return false;
    const SDL_FRect& d = c.dst;
    if (d.x != std::floor(d.x) || d.y != std::floor(d.y) || d.w != std::floor(d.w) ||
        d.h != std::floor(d.h))
        return false;
    // Judged by dst and not by bounds, which for a copy include a margin of one pixel that it may
    // not write.
    return Contains({int(d.x), int(d.y), int(d.w), int(d.h)}, r);
}

}  // namespace

void DrawFrame::Clear(int w, int h) {
    commands.clear();
    vertices.clear();
    spans.clear();
    width = w;
    height = h;
}

// Takes over the texture: the caller must not use or destroy it afterwards. If no kept frame names
// it, it is destroyed before this returns.
void ForgetTexture(SDL_Texture* texture) {
    if (!texture) return;
    g_doomed.push_back(texture);
    DisplayList::DestroyUnnamed();
}

// Both frames of each living list are checked, as the next Damage still compares addresses in
// before_. Erasing in the same step ensures that a texture is destroyed once.
void DisplayList::DestroyUnnamed() {
    std::erase_if(g_doomed, [](SDL_Texture* texture) {
        for (const DisplayList* list : g_lists)
            if (Names(list->before_, texture) || Names(list->now_, texture)) return false;
        SDL_DestroyTexture(texture);
        return true;
    });
}

// Keeps the rectangles free of overlap. Finish goes through the commands once for each of them, so
// shared pixels would be drawn twice, and Damage would count their area twice.
void AddDamage(std::vector<SDL_Rect>& rects, const SDL_Rect& added) {
    if (Empty(added)) return;
    SDL_Rect r = added;
    // Whatever it touches joins it, and so on, so the rectangles never overlap.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (Overlap(rects[i], r)) {
                r = Union(rects[i], r);
                rects.erase(rects.begin() + std::ptrdiff_t(i));
                merged = true;
                // The erase shifted the indexes, and the grown r may now reach rectangles already
                // passed, so the scan starts over.
                break;
            }
        }
    }
    rects.push_back(r);
    while (rects.size() > kMostRects) {
        // The pair whose union wastes least.
        std::size_t bi = 0, bj = 1;
        // The rectangles do not overlap, so waste is never negative and -1 can mean no pair yet.
        // Two of 10 by 10 at x = 0 and x = 20 have a union of 30 by 10, which wastes 300 - 100 -
        // 100 = 100.
        std::int64_t best = -1;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                std::int64_t waste =
                    Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (best < 0 || waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        }
        SDL_Rect u = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + std::ptrdiff_t(bj));
        rects.erase(rects.begin() + std::ptrdiff_t(bi));
        // The union may overlap others, so it is merged in turn. Two came out and at most one goes
        // in, so the count falls each round.
        AddDamage(rects, u);
    }
}

// Compares by position from both ends. Old bounds count as well as new ones, because whatever a
// moved or removed command covered has to be drawn again.
std::vector<SDL_Rect> Damage(const DrawFrame& before, const DrawFrame& now) {
    const SDL_Rect whole{0, 0, now.width, now.height};
    if (before.width != now.width || before.height != now.height) return {whole};
    std::vector<SDL_Rect> rects;
    const auto& a = before.commands;
    const auto& b = now.commands;
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t prefix = 0;
    while (prefix < n && Same(before, a[prefix], now, b[prefix])) ++prefix;
    if (a.size() == b.size()) {
        // Commands that keep their places: each one that differs, where it was and where it is.
        for (std::size_t i = prefix; i < n; ++i) {
            if (!Same(before, a[i], now, b[i])) {
                AddDamage(rects, a[i].bounds);
                AddDamage(rects, b[i].bounds);
            }
        }
    } else {
        // Some came or went: all between the common start and the common end.
        std::size_t suffix = 0;
        // The limit n - prefix keeps both ends from claiming the same command in the shorter list.
        // With 5 commands before and 6 now, one inserted at index 2, prefix is 2 and suffix 3: the
        // loops below add nothing from a and b[2] alone from b.
        while (suffix < n - prefix &&
               Same(before, a[a.size() - 1 - suffix], now, b[b.size() - 1 - suffix]))
            ++suffix;
        for (std::size_t i = prefix; i + suffix < a.size(); ++i) AddDamage(rects, a[i].bounds);
        for (std::size_t i = prefix; i + suffix < b.size(); ++i) AddDamage(rects, b[i].bounds);
    }
    if (rects.empty()) return rects;
    // A copy that cannot be drawn again in part is drawn again whole.
    for (bool grown = true; grown;) {
        grown = false;
        for (const DrawCommand& c : b) {
            if (c.exact || Empty(c.bounds)) continue;
            bool touched = false, inside = false;
            for (const SDL_Rect& r : rects) {
                if (Overlap(r, c.bounds)) touched = true;
                if (Contains(r, c.bounds)) inside = true;
            }
            // The grown area may reach another such copy, so the commands are gone through again
            // until a pass changes nothing.
            if (touched && !inside) {
                AddDamage(rects, c.bounds);
                grown = true;
            }
        }
    }
    std::int64_t area = 0;
    for (SDL_Rect& r : rects) {
        r = Intersection(r, whole);
        area += Area(r);
    }
    std::erase_if(rects, Empty);
    // In a frame of 1000 by 1000 the limit is 550,000 pixels, so areas adding up to 600,000 give
    // the full frame.
    if (double(area) > kWholeShare * double(Area(whole))) return {whole};
    return rects;
}

// The list has to leave g_lists first, so that its own frames no longer hold textures back.
DisplayList::~DisplayList() {
    std::erase(g_lists, this);
    DestroyUnnamed();
}

DisplayList::DisplayList(SDL_Renderer* renderer) : renderer_(renderer) {
    g_lists.push_back(this);
    SDL_RendererInfo info{};
    // Only SDL's software renderer draws into a surface that stays as it was between frames;
    // after a GPU's present the back buffer holds nothing known.
    keepsPixels_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                   std::strcmp(info.name, "software") == 0;
}

void DisplayList::Begin(int width, int height) {
    now_.Clear(width, height);
}

// Fills in first, count, bounds and exact, so callers leave those unset, and copies the arrays,
// which need not outlive the call. Bounds that were too small would leave stale pixels on screen,
// hence the margins below.
void DisplayList::Add(DrawCommand c, const SDL_Vertex* vertices, int vertexCount,
                      const SDL_Rect* spans, int spanCount) {
    DrawFrame& frame = immediate_ ? scratch_ : now_;
    if (immediate_) scratch_.Clear(now_.width, now_.height);
    using K = DrawCommand::Kind;
    c.exact = true;
    switch (c.kind) {
        case K::Fill:
            c.bounds = Around(c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h, 0);
            break;
        case K::Spans: {
            c.first = std::uint32_t(frame.spans.size());
            c.count = std::uint32_t(spanCount);
            SDL_Rect all{};
            for (int i = 0; i < spanCount; ++i) all = Union(all, spans[i]);
            frame.spans.insert(frame.spans.end(), spans, spans + spanCount);
            c.bounds = all;
            break;
        }
        case K::Copy: {
            c.bounds = Around(c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h, 1);
            int w = c.src.w, h = c.src.h;
            if (w == 0) SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
            // SDL copies pixel for pixel only when the sizes agree.
            c.exact = w == int(c.dst.w) && h == int(c.dst.h);
            break;
        }
        case K::CopyEx: {
            // Half the size of the upright box around the turned rectangle: 100 by 20 turned by 90
            // degrees gives hx = 10 and hy = 50.
            double a = c.angle * M_PI / 180.0;
            float cx = c.dst.x + c.dst.w / 2, cy = c.dst.y + c.dst.h / 2;
            float hx =
                float(std::abs(c.dst.w / 2 * std::cos(a)) + std::abs(c.dst.h / 2 * std::sin(a)));
            float hy =
                float(std::abs(c.dst.w / 2 * std::sin(a)) + std::abs(c.dst.h / 2 * std::cos(a)));
            c.bounds = Around(cx - hx, cy - hy, cx + hx, cy + hy, 2);
            break;
        }
        case K::Geometry: {
            c.first = std::uint32_t(frame.vertices.size());
            c.count = std::uint32_t(vertexCount);
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (int i = 0; i < vertexCount; ++i) {
                x0 = std::min(x0, vertices[i].position.x);
                y0 = std::min(y0, vertices[i].position.y);
                x1 = std::max(x1, vertices[i].position.x);
                y1 = std::max(y1, vertices[i].position.y);
            }
            frame.vertices.insert(frame.vertices.end(), vertices, vertices + vertexCount);
            c.bounds = vertexCount > 0 ? Around(x0, y0, x1, y1, 1) : SDL_Rect{};
            // The software renderer turns a textured quad into a scaled copy.
            c.exact = c.texture == nullptr;
            break;
        }
    }
    // What the clip cuts off is never visible, so a change there must not count as damage.
    if (c.clipped) c.bounds = Intersection(c.bounds, c.clip);
    c.bounds = Intersection(c.bounds, {0, 0, frame.width, frame.height});
    if (immediate_) {
        SDL_RenderSetClipRect(renderer_, c.clipped ? &c.clip : nullptr);
        Run(scratch_, c);
        return;
    }
    frame.commands.push_back(c);
}

// The surface is not owned here: it has to stay alive until another call replaces it or drawing
// ends.
void DisplayList::SetDirectTarget(SDL_Surface* surface) {
    direct_ = keepsPixels_ && CanBlendDirect(surface) ? surface : nullptr;
    copyDirect_ = direct_ && CanCopyDirect(direct_);
}

// True means the command is dealt with, even if nothing of it was visible. False means nothing was
// drawn and Run goes on through SDL, so each refusal comes before the first write.
bool DisplayList::BlendDirect(const DrawFrame& frame, const DrawCommand& c) {
    using K = DrawCommand::Kind;
    if (!direct_ || c.blend != SDL_BLENDMODE_BLEND) return false;
    const bool fill = (c.kind == K::Fill || c.kind == K::Spans) && c.color.a != 255;
    if (!fill && !(c.kind == K::Copy && copyDirect_)) return false;
    // With a render target set, SDL draws into that texture and not into direct_.
    if (SDL_GetRenderTarget(renderer_) != nullptr) return false;
    SDL_Rect clip{0, 0, direct_->w, direct_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    if (c.kind == K::Copy) {
        TexturePixels pixels;
        if (!ReadPixels(c.texture, true, &pixels)) return false;
        // The part of the texture SDL copies, and the whole pixels it takes the target for.
        const SDL_Rect whole{0, 0, pixels.w, pixels.h};
        SDL_Rect src = whole;
        if (c.src.w > 0 && !SDL_IntersectRect(&c.src, &whole, &src)) return true;
        const SDL_Rect dst{int(c.dst.x), int(c.dst.y), int(c.dst.w), int(c.dst.h)};
        if (dst.w <= 0 || dst.h <= 0) return true;
        if (!SamplesAsSdlDoes(src, dst, clip, direct_->w, direct_->h)) return false;
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        if ((src.w != dst.w || src.h != dst.h) &&
            (SDL_GetTextureScaleMode(c.texture, &scale) != 0 || scale == SDL_ScaleModeNearest))
            return false;
        // SDL queues its draws: without the flush, earlier ones could land on top of the pixels
        // written here.
        SDL_RenderFlush(renderer_);
        BlendCopy(direct_, clip, pixels, src, dst, c.color);
        return true;
    }
    // What SDL has queued lands first; then the area inside the renderer's clip.
    SDL_RenderFlush(renderer_);
    auto blend = [&](const SDL_Rect& r) {
        SDL_Rect inside;
        if (SDL_IntersectRect(&r, &clip, &inside)) BlendFill(direct_, inside, c.color);
    };
    if (c.kind == K::Spans) {
        for (std::uint32_t i = 0; i < c.count; ++i) blend(frame.spans[c.first + i]);
        return true;
    }
    // Whole pixels as SDL's software renderer takes a rectangle of float edges.
    blend({int(c.dst.x), int(c.dst.y), std::max(int(c.dst.w), 1), std::max(int(c.dst.h), 1)});
    return true;
}

// Sets blend mode and colours for each command, as SDL keeps those an earlier one left. The clip
// must be set beforehand; BlendDirect reads it back from the renderer.
void DisplayList::Run(const DrawFrame& frame, const DrawCommand& c) {
    using K = DrawCommand::Kind;
    if (BlendDirect(frame, c)) return;
    switch (c.kind) {
        case K::Fill:
            SDL_SetRenderDrawBlendMode(renderer_, c.blend);
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer_, &c.dst);
            break;
        case K::Spans:
            SDL_SetRenderDrawBlendMode(renderer_, c.blend);
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRects(renderer_, frame.spans.data() + c.first, int(c.count));
            break;
        case K::Copy:
        case K::CopyEx:
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_SetTextureBlendMode(c.texture, c.blend);
            if (c.kind == K::Copy)
                SDL_RenderCopyF(renderer_, c.texture, c.src.w > 0 ? &c.src : nullptr, &c.dst);
            else
                SDL_RenderCopyExF(renderer_, c.texture, c.src.w > 0 ? &c.src : nullptr, &c.dst,
                                  c.angle, nullptr, c.flip);
            break;
        case K::Geometry:
            if (c.texture) {
                SDL_SetTextureBlendMode(c.texture, c.blend);
                // The colours come with the vertices here, so a tint left by an earlier copy of
                // this texture is reset.
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, c.blend);
            }
            SDL_RenderGeometry(renderer_, c.texture, frame.vertices.data() + c.first, int(c.count),
                               nullptr, 0);
            break;
    }
}

const std::vector<SDL_Rect>& DisplayList::Finish(bool whole) {
    const SDL_Rect all{0, 0, now_.width, now_.height};
    bool full = whole || !shown_;
    damage_.clear();
    if (!full) {
        damage_ = Damage(before_, now_);
        if (damage_.empty()) {
            // Both frames show the same picture, so either could be the reference; the older one
            // is cleared by Begin.
            std::swap(before_, now_);
            return damage_;
        }
        // The target's old pixels are unknown, so here the comparison serves only to tell an
        // unchanged frame from a changed one.
        if (!keepsPixels_) full = true;
    }
    if (full) damage_.assign(1, all);
    lastRun_ = 0;
    for (const SDL_Rect& r : damage_) {
        // Drawing starts at the last command that covers the area whole.
        std::size_t first = now_.commands.size();
        while (first > 0 && !Hides(now_.commands[first - 1], r)) --first;
        // Steps back onto the covering command, which must itself be drawn. If number 6 of
        // commands 0 to 9 covers r, the search stops at first = 7 and this makes it 6. If none
        // does, first is already 0.
        if (first > 0) --first;
        for (std::size_t i = first; i < now_.commands.size(); ++i) {
            const DrawCommand& c = now_.commands[i];
            if (!Overlap(c.bounds, r)) continue;
            // The cut to r keeps translucent commands from being blended again over finished
            // pixels outside the area.
            SDL_Rect clip = c.clipped ? Intersection(c.clip, r) : r;
            if (Empty(clip)) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
            Run(now_, c);
            ++lastRun_;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    std::swap(before_, now_);
    shown_ = true;
    ++framesDrawn_;
    // After the swap now_ still holds the older frame, so textures named there stay until a later
    // call finds them unnamed.
    if (!g_doomed.empty()) DestroyUnnamed();
    return damage_;
}

}  // namespace app::desktop
