#pragma once
// A nine-slice picture (a popup's panel) drawn at one size for a while is put together once into
// a texture of exactly that size, so each frame copies it pixel for pixel instead of stretching
// its nine pieces again; it can also be drawn again in part, so a small change on the panel
// does not redraw all of it.
#include <SDL.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace app::desktop {

struct SlicePiece {
    SDL_Rect src;  // in the raster
    SDL_Rect dst;  // in the whole picture, from its top-left
};

// A put-together picture, and its middle when that is one plain colour: copying a picture at an
// opacity below one costs several times a plain fill in software, so the middle can be filled.
struct SliceTexture {
    SDL_Texture* texture = nullptr;
    bool flatMiddle = false;
    SDL_Color middle{};
    SDL_Rect inner{};  // the middle, in the picture's pixels from its top-left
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
    // With `middle`, the colour the middle piece is known to be all of (PlainPart), that piece
    // is neither stretched nor looked at: the middle is filled with it instead.
    SliceTexture Get(const std::string& sprite, SDL_Texture* raster, SDL_Point size,
                     const std::vector<SlicePiece>& pieces,
                     std::optional<SDL_Color> middle = std::nullopt);
    // The colour of part `src` of `raster` when all of it is one colour (a panel's middle,
    // filled instead of stretched while the panel changes size); looked at once.
    std::optional<SDL_Color> PlainPart(const std::string& sprite, SDL_Texture* raster,
                                       const SDL_Rect& src);
    void EndFrame();
    // Whether a nine-slice of the last frame is still waiting to be put together.
    bool Settling() const;
    // At most this many put together a frame (0: no limit), the rest in the frames after and
    // drawn piece by piece meanwhile: a window puts a popup's panels together one a frame rather
    // than all in the frame they stop growing.
    void SetComposesPerFrame(int most) { mostPerFrame_ = most; }

  private:
    using Key = std::pair<std::string, std::vector<int>>;
    struct Entry {
        SliceTexture made;
        SDL_Texture* raster = nullptr;
        int first = 0, last = 0;
    };
    SliceTexture Compose(SDL_Texture* raster, SDL_Point size, const std::vector<SlicePiece>& pieces,
                         std::optional<SDL_Color> middle);

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    int frame_ = 0;
    int mostPerFrame_ = 0;
    int composedThisFrame_ = 0;
    using PartKey = std::tuple<std::string, SDL_Texture*, std::array<int, 4>>;
    struct Part {
        std::optional<SDL_Color> color;
        int last = 0;
    };
    std::optional<SDL_Color> Probe(SDL_Texture* raster, const SDL_Rect& src);
    std::map<PartKey, Part> plain_;
};

}  // namespace app::desktop
