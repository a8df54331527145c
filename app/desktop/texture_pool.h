#pragma once
// Readable textures let go are kept for a while, so one of the same size wanted again (a popup's
// panel coming back each level) takes memory already mapped instead of a fresh block the system
// hands out page by page. Kept textures stay within a byte budget and are let go after a time,
// so the pool holds memory only while it is likely to be wanted again.
#include <SDL.h>

#include <cstddef>
#include <deque>

namespace app::desktop {

class TexturePool {
  public:
    static constexpr std::size_t kBudgetBytes = 6u << 20;
    static constexpr int kKeepFrames = 60 * 6;

    explicit TexturePool(SDL_Renderer* renderer, std::size_t budget = kBudgetBytes);
    ~TexturePool();
    TexturePool(const TexturePool&) = delete;
    TexturePool& operator=(const TexturePool&) = delete;

    // A streaming ARGB8888 texture of `w` x `h`, kept one if there is one, else a new one
    // (null when SDL has none). A kept one still holds the pixels it was given back with: the
    // caller writes every pixel before showing it.
    SDL_Texture* Take(int w, int h);
    // Keeps `texture` (one no frame still names) for a later Take, or destroys it when it is
    // not a streaming ARGB8888 texture or does not fit the budget.
    void Give(SDL_Texture* texture);
    // A readable texture holding `surface`'s pixels (ARGB8888), in kept memory where there is
    // some of its size; on renderers other than the software one, as CreateReadableTexture.
    SDL_Texture* Upload(SDL_Surface* surface);
    // Lets go of what has been kept too long.
    void EndFrame();

    std::size_t KeptBytes() const { return kept_; }
    std::size_t KeptCount() const { return pool_.size(); }

  private:
    struct Kept {
        SDL_Texture* texture;
        int w, h;
        int since;
    };
    void DropOldest();

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t kept_ = 0;
    bool software_;
    SDL_ScaleMode freshScale_ = SDL_ScaleModeNearest;
    bool sawFresh_ = false;
    int frame_ = 0;
    std::deque<Kept> pool_;  // oldest first
};

}  // namespace app::desktop
