/*
 * Turns a sprite cut into stretched pieces into one ready texture, so that a picture drawn at the
 * same size frame after frame costs one copy instead of one per piece. Get counts how many frames
 * running a shape has been asked for and composes it once that reaches kSteadyFrames; until then
 * it returns an empty SliceTexture. Composing tries plain memory first and falls back to a render
 * target. A middle of one colour is reported with its rectangle and colour, for filling. EndFrame
 * moves the frame count that all ages are measured by, so it must run once a frame, after the
 * drawing.
 */
#include "app/desktop/slice_cache.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "app/desktop/display_list.h"
#include "app/desktop/texture_blend.h"

namespace app::desktop {

namespace {

// The piece in the middle: the largest touching no edge of the picture.
const SlicePiece* Middle(SDL_Point size, const std::vector<SlicePiece>& pieces) {
    // The result points into `pieces`, and callers compare addresses with it to skip that piece.
    // In a 100 by 60 picture a piece at 20,20 of 60 by 20 qualifies (80 < 100, 40 < 60), while one
    // at 80,20 of 20 by 20 ends at 100 and touches the edge. Of equal areas the first wins.
    const SlicePiece* best = nullptr;
    for (const SlicePiece& p : pieces) {
        const SDL_Rect& d = p.dst;
        if (d.x <= 0 || d.y <= 0 || d.x + d.w >= size.x || d.y + d.h >= size.y) continue;
        if (!best || d.w * d.h > best->dst.w * best->dst.h) best = &p;
    }
    return best;
}

// Whether every pixel of `rect` on the renderer's target has one colour, and which.
bool Plain(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color* color) {
    if (rect.w < 1 || rect.h < 1) return false;
    // Rows are packed without padding, hence the pitch of four bytes a pixel. The read comes from
    // whatever target is current, so callers must ask before they put the old target back.
    std::vector<Uint32> pixels(std::size_t(rect.w) * std::size_t(rect.h));
    if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             rect.w * 4) != 0)
        return false;
    // ARGB8888 holds alpha in the top byte: 0x80FF4000 comes out as red 255, green 64, blue 0,
    // alpha 128.
    const Uint32 first = pixels[0];
    for (Uint32 v : pixels)
        if (v != first) return false;
    *color = {Uint8(first >> 16), Uint8(first >> 8), Uint8(first), Uint8(first >> 24)};
    return true;
}

// Whether every pixel of `rect` of `surface` (ARGB8888) has one colour, and which.
bool Plain(const SDL_Surface* surface, const SDL_Rect& rect, SDL_Color* color) {
    if (rect.w < 1 || rect.h < 1) return false;
    // The pitch counts bytes and may exceed the width times four, so the row is found in bytes and
    // only then the column in pixels. Nothing here checks bounds: `rect` must lie within the
    // surface.
    auto row = [surface, &rect](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                               std::ptrdiff_t(y) * surface->pitch) +
               rect.x;
    };
    const Uint32 first = row(rect.y)[0];
    for (int y = rect.y; y < rect.y + rect.h; ++y)
        for (int x = 0; x < rect.w; ++x)
            if (row(y)[x] != first) return false;
    *color = {Uint8(first >> 16), Uint8(first >> 8), Uint8(first), Uint8(first >> 24)};
    return true;
}

// On the software renderer, with a raster whose pixels can be read: the pieces stretched by
// SDL's own surface scaling (what the renderer does with each copy) straight into a readable
// texture's pixels, so there is no render target to switch to and no picture to read back, and
// the picture's copies are blended by our own loops. Null texture: the renderer must do it.
SliceTexture ComposeInPlace(SDL_Renderer* renderer, SDL_Texture* raster, SDL_Point size,
                            const std::vector<SlicePiece>& pieces,
                            std::optional<SDL_Color> middleColor) {
    TexturePixels from;
    if (!ReadPixels(raster, SoftwareRenderer(renderer), &from)) return {};
    const SDL_Rect rasterRect{0, 0, from.w, from.h}, whole{0, 0, size.x, size.y};
    for (const SlicePiece& p : pieces) {
        // A rectangle equal to its own intersection lies wholly inside. An empty one has no
        // intersection, so it too sends the whole picture to the renderer.
        SDL_Rect inside;
        // Pieces reaching outside are clipped by the renderer, each in its own way.
        if (!SDL_IntersectRect(&p.src, &rasterRect, &inside) || !SDL_RectEquals(&inside, &p.src) ||
            !SDL_IntersectRect(&p.dst, &whole, &inside) || !SDL_RectEquals(&inside, &p.dst))
            return {};
    }
    SliceTexture made;
    made.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    void* pixels = nullptr;
    int pitch = 0;
    if (!made.texture || SDL_LockTexture(made.texture, nullptr, &pixels, &pitch) != 0) {
        if (made.texture) SDL_DestroyTexture(made.texture);
        return {};
    }
    // Both surfaces only borrow their pixels: freeing them leaves the raster and the texture's
    // memory alone, and `dst` must be done with before the texture is unlocked.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Uint8*>(from.pixels), from.w, from.h, 32, from.pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(pixels, size.x, size.y, 32, pitch,
                                                          SDL_PIXELFORMAT_ARGB8888);
    bool drawn = src && dst;
    if (drawn) {
        // Locked streaming memory starts with undefined contents, so whatever no piece covers, a
        // skipped middle included, has to be cleared to transparent.
        SDL_FillRect(dst, nullptr, 0);
        // Alpha is copied as it is; blended onto the cleared pixels here and again when drawn,
        // translucent parts would come out too faint.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        const SlicePiece* middle = Middle(size, pieces);
        const bool known = middle && middleColor;
        for (const SlicePiece& p : pieces) {
            if (known && &p == middle) continue;
            // SDL_BlitSurface may write the clipped rectangle back, so it gets copies. After one
            // failure `drawn` stays false and the remaining pieces are skipped.
            SDL_Rect s = p.src, d = p.dst;
            drawn =
                drawn && (s.w == d.w && s.h == d.h ? SDL_BlitSurface(src, &s, dst, &d)
                                                   : SDL_SoftStretchLinear(src, &s, dst, &d)) == 0;
        }
        if (middle) {
            made.inner = middle->dst;
            made.flatMiddle = known || Plain(dst, made.inner, &made.middle);
            if (known) made.middle = *middleColor;
        }
    }
    if (src) SDL_FreeSurface(src);
    if (dst) SDL_FreeSurface(dst);
    SDL_UnlockTexture(made.texture);
    if (!drawn) {
        SDL_DestroyTexture(made.texture);
        return {};
    }
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    return made;
}

}  // namespace

SliceCache::~SliceCache() {
    for (auto& [key, e] : entries_)
        if (e.made.texture) SDL_DestroyTexture(e.made.texture);
}

SliceTexture SliceCache::Get(const std::string& sprite, SDL_Texture* raster, SDL_Point size,
                             const std::vector<SlicePiece>& pieces,
                             std::optional<SDL_Color> middle) {
    if (!raster || size.x < 1 || size.y < 1) return {};
    // Size and all piece rectangles are part of the key: nine pieces make 2 + 9 * 8 = 74 numbers.
    // `middle` is not, so it counts only in the call that composes.
    std::vector<int> shape{size.x, size.y};
    for (const SlicePiece& p : pieces)
        for (int v : {p.src.x, p.src.y, p.src.w, p.src.h, p.dst.x, p.dst.y, p.dst.w, p.dst.h})
            shape.push_back(v);
    auto [it, fresh] = entries_.try_emplace(Key{sprite, std::move(shape)});
    Entry& e = it->second;
    // A skipped frame restarts the steady count but keeps a finished texture if the raster is the
    // same. A new raster drops the texture, yet without a skipped frame the count stands, so
    // composing again need not wait.
    if (fresh || e.last < frame_ - 1 || e.raster != raster) {
        if (!fresh && e.made.texture && e.raster != raster) {
            ForgetTexture(e.made.texture);
            e.made = {};
        }
        if (fresh || e.last < frame_ - 1) e.first = frame_;
        e.raster = raster;
    }
    e.last = frame_;
    // Both end frames count: were kSteadyFrames 3, a shape first asked for in frame 10 would be
    // composed in frame 12 (12 - 10 + 1). A mostPerFrame_ of 0 means no limit; otherwise shapes
    // over the limit try again in a later frame.
    if (!e.made.texture && frame_ - e.first + 1 >= kSteadyFrames &&
        (mostPerFrame_ == 0 || composedThisFrame_ < mostPerFrame_)) {
        e.made = Compose(raster, size, pieces, middle);
        ++composedThisFrame_;
    }
    return e.made;
}

std::optional<SDL_Color> SliceCache::PlainPart(const std::string& sprite, SDL_Texture* raster,
                                               const SDL_Rect& src) {
    if (!raster || src.w < 1 || src.h < 1) return std::nullopt;
    // The raster's address is in the key, so another raster is probed anew. An empty answer is
    // remembered as well, which keeps the costly read-back to one per part while it stays in use.
    auto [it, fresh] = plain_.try_emplace(PartKey{sprite, raster, {src.x, src.y, src.w, src.h}});
    it->second.last = frame_;
    if (fresh) it->second.color = Probe(raster, src);
    return it->second.color;
}

std::optional<SDL_Color> SliceCache::Probe(SDL_Texture* raster, const SDL_Rect& src) {
    if (!SDL_RenderTargetSupported(renderer_)) return std::nullopt;
    SDL_Texture* part = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, src.w, src.h);
    if (!part) return std::nullopt;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    std::optional<SDL_Color> color;
    if (SDL_SetRenderTarget(renderer_, part) == 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        // The part is copied at its own size, unblended and untinted, so the pixels read back are
        // the raster's own, alpha included. Blending is switched back on after the copy for
        // ordinary drawing.
        SDL_SetTextureBlendMode(raster, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(raster, 255, 255, 255);
        SDL_SetTextureAlphaMod(raster, 255);
        const SDL_Rect all{0, 0, src.w, src.h};
        SDL_RenderCopy(renderer_, raster, &src, &all);
        SDL_SetTextureBlendMode(raster, SDL_BLENDMODE_BLEND);
        SDL_Color c;
        if (Plain(renderer_, all, &c)) color = c;
        SDL_SetRenderTarget(renderer_, before);
    }
    SDL_DestroyTexture(part);
    return color;
}

SliceTexture SliceCache::Compose(SDL_Texture* raster, SDL_Point size,
                                 const std::vector<SlicePiece>& pieces,
                                 std::optional<SDL_Color> middleColor) {
    // An empty texture means the in-place way did not apply or failed, and the render target below
    // takes over.
    if (SliceTexture made = ComposeInPlace(renderer_, raster, size, pieces, middleColor);
        made.texture)
        return made;
    if (!SDL_RenderTargetSupported(renderer_)) return {};
    SliceTexture made;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!texture) return {};
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        SDL_DestroyTexture(texture);
        return {};
    }
    // The same stretches the pieces get when drawn one by one, written rather than blended:
    // they do not overlap, so blending the whole later gives the same pixels.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // A new target's contents are undefined; transparent black keeps gaps and a skipped middle
    // from showing them.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(raster, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(raster, 255, 255, 255);
    SDL_SetTextureAlphaMod(raster, 255);
    // A middle known to be plain is filled when drawn, so stretching it (most of a popup's
    // pixels) and reading it back would be wasted.
    const SlicePiece* middle = Middle(size, pieces);
    const bool known = middle && middleColor;
    for (const SlicePiece& p : pieces)
        if (!known || &p != middle) SDL_RenderCopy(renderer_, raster, &p.src, &p.dst);
    SDL_SetTextureBlendMode(raster, SDL_BLENDMODE_BLEND);
    if (middle) {
        made.inner = middle->dst;
        if (known) {
            made.flatMiddle = true;
            made.middle = *middleColor;
        } else {
            // Must come before the target is restored, since the pixels are read from the current
            // one.
            made.flatMiddle = Plain(renderer_, made.inner, &made.middle);
        }
    }
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    made.texture = texture;
    return made;
}

void SliceCache::EndFrame() {
    // Ages are taken after the step: were kKeepFrames 300, something last used in frame 100 would
    // go when the count reaches 401.
    ++frame_;
    composedThisFrame_ = 0;
    std::erase_if(plain_, [this](const auto& kv) { return frame_ - kv.second.last > kKeepFrames; });
    // Not drawn for seconds, so no frame on screen names it.
    std::erase_if(entries_, [this](auto& kv) {
        if (frame_ - kv.second.last <= kKeepFrames) return false;
        if (kv.second.made.texture) SDL_DestroyTexture(kv.second.made.texture);
        return true;
    });
}

bool SliceCache::Settling() const {
    // Meant for after EndFrame, when `frame_ - 1` is the frame just drawn: a shape used in it that
    // still has no texture may yet be composed, so more frames are wanted.
    for (const auto& [key, e] : entries_)
        if (!e.made.texture && e.last == frame_ - 1) return true;
    return false;
}

}  // namespace app::desktop
