#include "app/desktop/slice_cache.h"

#include "app/desktop/display_list.h"

namespace app::desktop {

SliceCache::~SliceCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SliceCache::Get(const std::string& sprite, SDL_Texture* raster, SDL_Point size,
                             const std::vector<SlicePiece>& pieces) {
    if (!raster || size.x < 1 || size.y < 1) return nullptr;
    std::vector<int> shape{size.x, size.y};
    for (const SlicePiece& p : pieces)
        for (int v : {p.src.x, p.src.y, p.src.w, p.src.h, p.dst.x, p.dst.y, p.dst.w, p.dst.h})
            shape.push_back(v);
    auto [it, fresh] = entries_.try_emplace(Key{sprite, std::move(shape)});
    Entry& e = it->second;
    if (fresh || e.last < frame_ - 1 || e.raster != raster) {
        if (!fresh && e.texture && e.raster != raster) {
            ForgetTexture(e.texture);
            e.texture = nullptr;
        }
        if (fresh || e.last < frame_ - 1) e.first = frame_;
        e.raster = raster;
    }
    e.last = frame_;
    if (!e.texture && frame_ - e.first + 1 >= kSteadyFrames)
        e.texture = Compose(raster, size, pieces);
    return e.texture;
}

SDL_Texture* SliceCache::Compose(SDL_Texture* raster, SDL_Point size,
                                 const std::vector<SlicePiece>& pieces) {
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!texture) return nullptr;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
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
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SliceCache::EndFrame() {
    ++frame_;
    // Not drawn for seconds, so no frame on screen names it.
    std::erase_if(entries_, [this](auto& kv) {
        if (frame_ - kv.second.last <= kKeepFrames) return false;
        if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
        return true;
    });
}

}  // namespace app::desktop
