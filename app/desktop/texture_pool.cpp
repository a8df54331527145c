/*
 * Recycles streaming ARGB8888 textures by exact size. Give appends a texture with the current
 * frame number, Take searches from the back, and DropOldest removes from the front, called by Give
 * for room and by EndFrame for age. That age order and the byte total in kept_ have to change
 * together with the deque. Take hands ownership to the caller, and Give takes it back.
 */
#include "app/desktop/texture_pool.h"

#include <cstring>
#include <iterator>

#include "app/desktop/texture_blend.h"

namespace app::desktop {

namespace {
std::size_t Bytes(int w, int h) {
    return std::size_t(w) * std::size_t(h) * 4;
}
}  // namespace

TexturePool::TexturePool(SDL_Renderer* renderer, std::size_t budget)
    : renderer_(renderer), budget_(budget), software_(SoftwareRenderer(renderer)) {}

TexturePool::~TexturePool() {
    // Textures belong to their renderer, so the pool has to go before the renderer does.
    for (Kept& k : pool_) SDL_DestroyTexture(k.texture);
}

SDL_Texture* TexturePool::Take(int w, int h) {
    // The newest of the size: the one most likely still in the processor's caches.
    for (auto it = pool_.rbegin(); it != pool_.rend(); ++it)
        if (it->w == w && it->h == h) {
            SDL_Texture* texture = it->texture;
            kept_ -= Bytes(w, h);
            // A reverse iterator's base() is one element past it, so stepping on first names the
            // found element itself.
            pool_.erase(std::next(it).base());
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            // The last user may have changed the scale mode; it goes back to what the first new
            // texture had.
            if (sawFresh_) SDL_SetTextureScaleMode(texture, freshScale_);
            return texture;
        }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (texture && !sawFresh_) sawFresh_ = SDL_GetTextureScaleMode(texture, &freshScale_) == 0;
    return texture;
}

SDL_Texture* TexturePool::Upload(SDL_Surface* surface) {
    if (!software_ || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return CreateReadableTexture(renderer_, surface);
    SDL_Texture* texture = Take(surface->w, surface->h);
    // Every row is written whole, so nothing of a kept texture's last picture is left.
    if (!FillReadableTexture(texture, surface)) {
        if (texture) SDL_DestroyTexture(texture);
        return CreateReadableTexture(renderer_, surface);
    }
    return texture;
}

void TexturePool::Give(SDL_Texture* texture) {
    if (!texture) return;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    // Refusing a texture larger than the whole budget also ends the loop below: with the pool
    // emptied, kept_ is 0 and this one fits.
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        Bytes(w, h) > budget_) {
        SDL_DestroyTexture(texture);
        return;
    }
    while (kept_ + Bytes(w, h) > budget_) DropOldest();
    pool_.push_back({texture, w, h, frame_});
    kept_ += Bytes(w, h);
}

void TexturePool::EndFrame() {
    ++frame_;
    while (!pool_.empty() && frame_ - pool_.front().since > kKeepFrames) DropOldest();
}

void TexturePool::DropOldest() {
    kept_ -= Bytes(pool_.front().w, pool_.front().h);
    SDL_DestroyTexture(pool_.front().texture);
    pool_.pop_front();
}

}  // namespace app::desktop
