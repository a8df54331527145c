#pragma once
// A one-line text put together from glyphs rendered once per font, exactly as SDL_ttf lays out
// and blends a line (each glyph at its pen position, coverages or-ed together), so a figure that
// changes every frame (a counter) costs no FreeType call once its digits have been seen.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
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
    SDL_Surface* Compose(TTF_Font* font, const std::string& text, SDL_Color color);
    // Forgets the glyphs of a font about to be closed.
    void Forget(TTF_Font* font);

  private:
    struct Glyph {
        SDL_Surface* coverage = nullptr;  // the glyph alone, white, its alpha the coverage
        int minx = 0, advance = 0;
        bool made = false;
    };
    const Glyph* Find(TTF_Font* font, char c);
    std::map<std::pair<TTF_Font*, char>, Glyph> glyphs_;
};

}  // namespace app::desktop
