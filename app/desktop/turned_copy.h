#pragma once
// Turned pictures made once per angle. SDL's software renderer turns a picture pixel by pixel
// every time it draws it turned; a character's idle sway turns its parts by a few angles on a
// grid, over and over. Here each (picture, angle) is turned once the way SDL turns it and then
// copied like any upright picture, which lands the same pixels for a fraction of the work.
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

namespace app::desktop {

// `upright` (32-bit pixels) turned by `angle` degrees (clockwise on screen, as SDL_RenderCopyEx
// takes it) about its middle and mirrored top to bottom with `flipVertical`, smoothly, as SDL's
// software renderer turns a picture it draws turned. `origin` receives where the turned picture's
// top-left lies from the top-left of the whole-pixel rectangle the upright picture would fill.
// Null for an angle SDL turns by quarter turns instead (a multiple of 90°).
SDL_Surface* TurnLikeSdl(SDL_Surface* upright, double angle, bool flipVertical, SDL_Point* origin);

class TurnedCopies {
  public:
    // Only SDL's software renderer turns pictures this way; elsewhere Turned finds nothing.
    explicit TurnedCopies(SDL_Renderer* renderer);
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    struct Turned {
        SDL_Texture* texture = nullptr;  // null: none, draw it turned as usual
        SDL_Rect dst{};                  // where it is copied, pixel for pixel
    };
    // The raster `upright` of `sprite` (`size` pixels, `tint` in its pixels) as SDL would draw it
    // turned by `angle` and mirrored with `flip` into `dst`, ready to be copied.
    Turned Get(const std::string& sprite, SDL_Color tint, SDL_Texture* upright, SDL_Point size,
               const SDL_FRect& dst, double angle, SDL_RendererFlip flip);
    // Once a frame: lets go of what was not drawn for a while.
    void EndFrame();

    int turnCount() const { return turns_; }
    static constexpr int kKeepFrames = 120;

  private:
    // The upright picture's pixels, read back once.
    SDL_Surface* Pixels(SDL_Texture* upright, SDL_Point size);

    using Key = std::tuple<std::string, Uint32, int, int, long long, int>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Point origin{};
        int w = 0, h = 0;
        int lastUsed = 0;
    };
    using UprightKey = std::tuple<std::string, Uint32, int, int>;
    struct Upright {
        SDL_Texture* texture = nullptr;  // what the pixels were read from
        SDL_Surface* pixels = nullptr;
        int lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    bool software_ = false;
    std::map<Key, Entry> turned_;
    std::map<UprightKey, Upright> upright_;
    int frame_ = 0;
    int turns_ = 0;
};

}  // namespace app::desktop
