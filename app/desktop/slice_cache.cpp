#include "app/desktop/slice_cache.h"

#include <vector>

#include "app/desktop/display_list.h"

namespace app::desktop {

SliceCache::~SliceCache() {
    for (SDL_Texture* t : shown_) ForgetTexture(t);
    for (SDL_Texture* t : transient_) ForgetTexture(t);
    for (auto& [key, e] : entries_)
        if (e.made.texture) SDL_DestroyTexture(e.made.texture);
}

SliceTexture SliceCache::Get(const std::string& sprite, SDL_Texture* raster, SDL_Point size,
                             const std::vector<SlicePiece>& pieces) {
    if (!raster || size.x < 1 || size.y < 1) return {};
    std::vector<int> shape{size.x, size.y};
    for (const SlicePiece& p : pieces)
        for (int v : {p.src.x, p.src.y, p.src.w, p.src.h, p.dst.x, p.dst.y, p.dst.w, p.dst.h})
            shape.push_back(v);
    auto [it, fresh] = entries_.try_emplace(Key{sprite, std::move(shape)});
    Entry& e = it->second;
    if (fresh || e.last < frame_ - 1 || e.raster != raster) {
        if (!fresh && e.made.texture && e.raster != raster) {
            ForgetTexture(e.made.texture);
            e.made = {};
        }
        if (fresh || e.last < frame_ - 1) e.first = frame_;
        e.raster = raster;
    }
    e.last = frame_;
    if (!e.made.texture && frame_ - e.first + 1 >= kSteadyFrames)
        e.made = Compose(raster, size, pieces);
    if (e.made.texture) return e.made;
    // Changing size (a popup growing in): put together for this frame alone, which costs far
    // less than stretching and blending each piece on its own.
    SliceTexture once = Compose(raster, size, pieces);
    if (once.texture) transient_.push_back(once.texture);
    return once;
}

namespace {

// The piece in the middle: the largest touching no edge of the picture.
const SlicePiece* Middle(SDL_Point size, const std::vector<SlicePiece>& pieces) {
    const SlicePiece* best = nullptr;
    for (const SlicePiece& p : pieces) {
        const SDL_Rect& d = p.dst;
        if (d.x <= 0 || d.y <= 0 || d.x + d.w >= size.x || d.y + d.h >= size.y) continue;
        if (!best || d.w * d.h > best->dst.w * best->dst.h) best = &p;
    }
    return best;
}

// Whether the middle of what the renderer's target holds is one colour along its centre row
// and column (a stretched piece is the same all along the way it is stretched, so these see
// every pixel it was made from).
bool FlatMiddle(SDL_Renderer* renderer, const SDL_Rect& inner, SDL_Color* color) {
    if (inner.w < 1 || inner.h < 1) return false;
    std::vector<Uint32> row(std::size_t(inner.w)), column(std::size_t(inner.h));
    SDL_Rect r{inner.x, inner.y + inner.h / 2, inner.w, 1};
    SDL_Rect c{inner.x + inner.w / 2, inner.y, 1, inner.h};
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, row.data(),
                             int(row.size() * 4)) != 0 ||
        SDL_RenderReadPixels(renderer, &c, SDL_PIXELFORMAT_ARGB8888, column.data(), 4) != 0)
        return false;
    const Uint32 first = row[0];
    for (Uint32 v : row)
        if (v != first) return false;
    for (Uint32 v : column)
        if (v != first) return false;
    *color = {Uint8(first >> 16), Uint8(first >> 8), Uint8(first), Uint8(first >> 24)};
    return true;
}

}  // namespace

SliceTexture SliceCache::Compose(SDL_Texture* raster, SDL_Point size,
                                 const std::vector<SlicePiece>& pieces) {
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
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(raster, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(raster, 255, 255, 255);
    SDL_SetTextureAlphaMod(raster, 255);
    for (const SlicePiece& p : pieces) SDL_RenderCopy(renderer_, raster, &p.src, &p.dst);
    SDL_SetTextureBlendMode(raster, SDL_BLENDMODE_BLEND);
    if (const SlicePiece* middle = Middle(size, pieces)) {
        made.inner = middle->dst;
        made.flatMiddle = FlatMiddle(renderer_, made.inner, &made.middle);
    }
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    made.texture = texture;
    return made;
}

void SliceCache::EndFrame() {
    ++frame_;
    // Last frame's own pictures: gone once no frame kept for comparison names them.
    for (SDL_Texture* t : shown_) ForgetTexture(t);
    shown_.swap(transient_);
    transient_.clear();
    // Not drawn for seconds, so no frame on screen names it.
    std::erase_if(entries_, [this](auto& kv) {
        if (frame_ - kv.second.last <= kKeepFrames) return false;
        if (kv.second.made.texture) SDL_DestroyTexture(kv.second.made.texture);
        return true;
    });
}

}  // namespace app::desktop
