#pragma once
// A one-line text put together from glyphs rendered once per font, exactly as SDL_ttf lays out
// and blends a line (each glyph at its pen position, coverages or-ed together), so a figure that
// changes every frame (a counter) costs no FreeType call once its digits have been seen. Threads
// rendering with fonts of their own share one atlas by naming a font's settings (`face`, the
// same for alike fonts) rather than the font.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace app::desktop {

class GlyphAtlas {
  public:
    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // `text` in `color` as TTF_RenderUTF8_Blended draws it with `font` (ARGB8888, the colour's
    // alpha not used); null for a text it cannot put together alike (not printable ASCII, or
    // kerned), which is then rendered whole.
    SDL_Surface* Compose(TTF_Font* font, const std::string& text, SDL_Color color) {
        return Compose(font, text, color, std::uintptr_t(font));
    }
    SDL_Surface* Compose(TTF_Font* font, const std::string& text, SDL_Color color,
                         std::uintptr_t face);
    // How many of the characters of `text` the atlas has not rendered for `face` yet.
    int Missing(const std::string& text, std::uintptr_t face) const;
    // Forgets the glyphs of a font about to be closed.
    void Forget(TTF_Font* font);

  private:
    struct Glyph {
        SDL_Surface* coverage = nullptr;  // the glyph alone, white, its alpha the coverage
        int minx = 0, advance = 0;
        bool made = false;
    };
    const Glyph* Find(TTF_Font* font, std::uintptr_t face, char c);
    // Guards the map; a glyph once made is not changed until it is forgotten.
    mutable std::mutex mutex_;
    std::map<std::pair<std::uintptr_t, char>, Glyph> glyphs_;
};

}  // namespace app::desktop
