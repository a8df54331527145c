#pragma once
// A nine-slice picture (a popup's panel) drawn at one size for a while is put together once into
// a texture of exactly that size, so each frame copies it pixel for pixel instead of stretching
// its nine pieces again; it can also be drawn again in part, so a small change on the panel
// does not redraw all of it.
#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace app::desktop {

struct SlicePiece {
    SDL_Rect src;  // in the raster
    SDL_Rect dst;  // in the whole picture, from its top-left
};

class SliceCache {
  public:
    static constexpr int kSteadyFrames = 4;
    static constexpr int kKeepFrames = 120;

    explicit SliceCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SliceCache();
    SliceCache(const SliceCache&) = delete;
    SliceCache& operator=(const SliceCache&) = delete;

    // The pieces of `raster` put together into `size` pixels, once the same request has come in
    // kSteadyFrames frames in a row; null until then, or where render targets are missing.
    SDL_Texture* Get(const std::string& sprite, SDL_Texture* raster, SDL_Point size,
                     const std::vector<SlicePiece>& pieces);
    void EndFrame();

  private:
    using Key = std::pair<std::string, std::vector<int>>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Texture* raster = nullptr;
        int first = 0, last = 0;
    };
    SDL_Texture* Compose(SDL_Texture* raster, SDL_Point size,
                         const std::vector<SlicePiece>& pieces);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    int frame_ = 0;
};

}  // namespace app::desktop
