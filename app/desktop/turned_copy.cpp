/*
 * Turns pictures with fixed-point bilinear sampling and caches the results as textures. Get looks
 * for a turned texture first; on a miss it takes the upright pixels from a second cache, or has
 * Pixels read them back, passes them to TurnLikeSdl and uploads the result. Both caches are
 * stamped with frame_, which EndFrame advances before dropping what has gone unused too long. An
 * empty Turned tells the caller to draw the picture itself.
 */
#include "app/desktop/turned_copy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/desktop/display_list.h"
#include "app/desktop/texture_blend.h"

namespace app::desktop {

namespace {

// The turned picture's extent from the upright one's top-left, as SDL works it out (whole pixels
// out from the four corners turned about (cx, cy)).
SDL_Rect TurnedExtent(int w, int h, double radians, double cx, double cy) {
    // The corners are taken relative to the centre, turned, then moved back and rounded outwards.
    // A 4 x 2 picture at 30 degrees reaches 2.23 across and 1.87 down from (2, 1), so the result
    // is {-1, -1, 6, 4}; the origin is often negative.
    const double s = std::sin(radians), c = std::cos(radians);
    double x0 = 1e30, x1 = -1e30, y0 = 1e30, y1 = -1e30;
    for (double x : {-cx, double(w) - cx}) {
        for (double y : {-cy, double(h) - cy}) {
            double rx = x * c - y * s, ry = x * s + y * c;
            x0 = std::min(x0, rx);
            x1 = std::max(x1, rx);
            y0 = std::min(y0, ry);
            y1 = std::max(y1, ry);
        }
    }
    int minx = int(std::floor(cx + x0)), maxx = int(std::ceil(cx + x1));
    int miny = int(std::floor(cy + y0)), maxy = int(std::ceil(cy + y1));
    return {minx, miny, maxx - minx, maxy - miny};
}

}  // namespace

SDL_Surface* TurnLikeSdl(SDL_Surface* upright, double angle, bool flipVertical, SDL_Point* origin) {
    if (!upright || upright->format->BytesPerPixel != 4 || upright->w < 1 || upright->h < 1)
        return nullptr;
    // Quarter turns SDL makes another way.
    const int quarters = int(angle / 90);
    // Exact only for whole multiples: 180 gives 2 == 2.0 and is refused, 45 gives 0 against 0.5
    // and goes on. Zero is refused too.
    if (double(quarters) == angle / 90) return nullptr;
    const int w = upright->w, h = upright->h;
    const double cx = double(float(w) / 2), cy = double(float(h) / 2);
    const double radians = angle * (M_PI / 180.0);
    const SDL_Rect extent = TurnedExtent(w, h, radians, cx, cy);
    // Screen rotations are clockwise: the source is walked the other way round.
    const double sine = -std::sin(radians), cosine = std::cos(radians);
    // 16.16 fixed point: the source position moves by (icos, isin) for each output pixel along a
    // row.
    const int isin = int(sine * 65536.0), icos = int(cosine * 65536.0);
    const SDL_PixelFormat* f = upright->format;
    SDL_Surface* out =
        SDL_CreateRGBSurface(0, extent.w, extent.h, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!out) return nullptr;
    const int fixedCx = int(cx * 65536.0), fixedCy = int(cy * 65536.0);
    constexpr int kHalf = 1 << 15;
    const int sh = h - 1;
    const auto* src = static_cast<const Uint8*>(upright->pixels);
    for (int y = 0; y < out->h; ++y) {
        auto* pc = static_cast<Uint8*>(out->pixels) + std::size_t(y) * std::size_t(out->pitch);
        // Output pixel centres relative to the middle. Taking kHalf off again makes a whole source
        // coordinate mean a pixel's centre: with extent.x -1 and cx 2, a barely turned row starts
        // at -2.5 + 2 - 0.5 = -1, one pixel left of the source. Each row starts afresh, so step
        // rounding does not build up down the picture.
        const double sx = extent.x + 0.5 - cx, sy = extent.y + y + 0.5 - cy;
        int sdx = int((icos * sx - isin * sy) + fixedCx - kHalf);
        int sdy = int((isin * sx + icos * sy) + fixedCy - kHalf);
        for (int x = 0; x < out->w; ++x, pc += 4, sdx += icos, sdy += isin) {
            int dx = sdx >> 16, dy = sdy >> 16;
            if (flipVertical) dy = sh - dy;
            // The blend reads the pixel to the right and the row below, so the last column and row
            // cannot be a starting point. Skipped pixels keep the zeros the new surface was filled
            // with.
            if (dx <= -1 || dy <= -1 || dx >= w - 1 || dy >= h - 1) continue;
            const Uint8* p00 = src + std::size_t(dy) * std::size_t(upright->pitch) + dx * 4;
            const Uint8* p01 = p00 + 4;
            const Uint8* p10 = p00 + upright->pitch;
            const Uint8* p11 = p10 + 4;
            // Mirrored, the walk goes up the source rows, so the lower row comes first and ey
            // weighs the upper one.
            if (flipVertical) {
                std::swap(p00, p10);
                std::swap(p01, p11);
            }
            const int ex = sdx & 0xffff, ey = sdy & 0xffff;
            for (int k = 0; k < 4; ++k) {
                // Channels are blended bytewise, whatever their order: 100 and 200 with ex 32768
                // give (100 * 32768 >> 16) + 100 = 150.
                int t1 = ((((p01[k] - p00[k]) * ex) >> 16) + p00[k]) & 0xff;
                int t2 = ((((p11[k] - p10[k]) * ex) >> 16) + p10[k]) & 0xff;
                pc[k] = Uint8((((t2 - t1) * ey) >> 16) + t1);
            }
        }
    }
    if (origin) *origin = {extent.x, extent.y};
    return out;
}

TurnedCopies::TurnedCopies(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                std::strcmp(info.name, "software") == 0;
}

TurnedCopies::~TurnedCopies() {
    for (auto& [key, e] : turned_) ForgetTexture(e.texture);
    for (auto& [key, u] : upright_) SDL_FreeSurface(u.pixels);
}

SDL_Surface* TurnedCopies::Pixels(SDL_Texture* upright, SDL_Point size) {
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    // The picture is drawn into a temporary target and read back from there. This can happen in
    // the middle of a frame, so the renderer's target and clip and the texture's modes are all put
    // back afterwards.
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    SDL_Surface* pixels =
        target ? SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888)
               : nullptr;
    bool ok = pixels && SDL_SetRenderTarget(renderer_, target) == 0;
    if (ok) {
        // Copied as it is, see-through pixels and all.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_GetTextureBlendMode(upright, &mode);
        SDL_GetTextureColorMod(upright, &r, &g, &b);
        SDL_GetTextureAlphaMod(upright, &a);
        SDL_SetTextureBlendMode(upright, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(upright, 255, 255, 255);
        SDL_SetTextureAlphaMod(upright, 255);
        SDL_RenderSetClipRect(renderer_, nullptr);
        ok = SDL_RenderCopy(renderer_, upright, nullptr, nullptr) == 0 &&
             SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                                  pixels->pitch) == 0;
        SDL_SetTextureBlendMode(upright, mode);
        SDL_SetTextureColorMod(upright, r, g, b);
        SDL_SetTextureAlphaMod(upright, a);
        // The clip is set on the current target, so the earlier target has to return before its
        // clip does.
        SDL_SetRenderTarget(renderer_, before);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    }
    if (target) SDL_DestroyTexture(target);
    if (!ok && pixels) {
        SDL_FreeSurface(pixels);
        pixels = nullptr;
    }
    return pixels;
}

TurnedCopies::Turned TurnedCopies::Get(const std::string& sprite, SDL_Color tint,
                                       SDL_Texture* upright, SDL_Point size, const SDL_FRect& dst,
                                       double angle, SDL_RendererFlip flip) {
    // SDL turns a picture it scales nearest-neighbour without smoothing.
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    // The turned copy is made unscaled, so the truncated target size has to match the raster: 40.7
    // wide fits a 40 pixel raster, 41.0 does not. TurnLikeSdl mirrors only top to bottom, hence no
    // horizontal flip.
    if (!software_ || !upright || flip == SDL_FLIP_HORIZONTAL || int(dst.w) != size.x ||
        int(dst.h) != size.y || SDL_GetTextureScaleMode(upright, &scale) != 0 ||
        scale == SDL_ScaleModeNearest)
        return {};
    const Uint32 rgba = Uint32(tint.r) << 24 | Uint32(tint.g) << 16 | Uint32(tint.b) << 8 | tint.a;
    // Angles on the sway's grid repeat exactly; a millionth of a degree tells them apart.
    const long long turn = std::llround(angle * 1e6);
    Key key{sprite, rgba, size.x, size.y, turn, int(flip)};
    auto it = turned_.find(key);
    if (it == turned_.end()) {
        UprightKey uk{sprite, rgba, size.x, size.y};
        auto u = upright_.find(uk);
        // Pixels read from a different texture are stale. The map entry holds a bare pointer, so
        // the surface is freed before the entry is erased.
        if (u != upright_.end() && u->second.texture != upright) {
            SDL_FreeSurface(u->second.pixels);
            upright_.erase(u);
            u = upright_.end();
        }
        if (u == upright_.end()) {
            SDL_Surface* pixels = Pixels(upright, size);
            if (!pixels) return {};
            u = upright_.emplace(uk, Upright{upright, pixels, frame_}).first;
        }
        Entry e;
        SDL_Surface* turned =
            TurnLikeSdl(u->second.pixels, angle, flip == SDL_FLIP_VERTICAL, &e.origin);
        if (!turned) return {};
        e.texture = CreateReadableTexture(renderer_, turned);
        e.w = turned->w;
        e.h = turned->h;
        SDL_FreeSurface(turned);
        if (!e.texture) return {};
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        ++turns_;
        it = turned_.emplace(key, e).first;
    }
    it->second.lastUsed = frame_;
    // Using any one angle keeps the upright pixels too, so the next new angle needs no read-back.
    if (auto u = upright_.find({sprite, rgba, size.x, size.y}); u != upright_.end())
        u->second.lastUsed = frame_;
    // The software renderer drops the fraction of where a picture goes.
    const int x = int(dst.x), y = int(dst.y);
    // The origin is added after truncation: dst.x 12.7 with an origin of -1 copies to column 11.
    return {it->second.texture,
            {x + it->second.origin.x, y + it->second.origin.y, it->second.w, it->second.h}};
}

void TurnedCopies::EndFrame() {
    ++frame_;
    // Something last used in frame 10 survives until frame_ reaches 131, when the difference
    // passes 120. The predicate releases the resource itself, since erasing the entry would only
    // drop the pointer.
    std::erase_if(turned_, [this](auto& kv) {
        if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
        ForgetTexture(kv.second.texture);
        return true;
    });
    std::erase_if(upright_, [this](auto& kv) {
        if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
        SDL_FreeSurface(kv.second.pixels);
        return true;
    });
}

}  // namespace app::desktop
