/*
 * Builds a line of text by or-ing the alpha of cached white glyphs into a new surface filled with
 * the wanted colour. Compose walks the text, gets each glyph from Find, which renders it on first
 * use, and returns null once the result could differ from a whole render. The mutex covers access
 * to the map, while rendering and blending run outside it.
 */
#include "app/desktop/glyph_atlas.h"

#include <algorithm>
#include <vector>

namespace app::desktop {

GlyphAtlas::~GlyphAtlas() {
    std::lock_guard lock(mutex_);
    for (auto& [key, g] : glyphs_)
        if (g.coverage) SDL_FreeSurface(g.coverage);
}

void GlyphAtlas::Forget(TTF_Font* font) {
    std::lock_guard lock(mutex_);
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        // Matches only glyphs whose face value is this font's address, as the three-argument
        // Compose stores them. Glyphs kept under a different shared face value stay in the atlas.
        if (it->first.first == std::uintptr_t(font)) {
            if (it->second.coverage) SDL_FreeSurface(it->second.coverage);
            it = glyphs_.erase(it);
        } else {
            ++it;
        }
    }
}

int GlyphAtlas::Missing(const std::string& text, std::uintptr_t face) const {
    std::lock_guard lock(mutex_);
    int missing = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Counts a repeated character once, at its first position: for "1001" only the characters
        // at 0 and 1 are looked up.
        if (text.find(text[i]) < i) continue;
        auto it = glyphs_.find({face, text[i]});
        if (it == glyphs_.end() || !it->second.made) ++missing;
    }
    return missing;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(TTF_Font* font, std::uintptr_t face, char c) {
    {
        std::lock_guard lock(mutex_);
        auto it = glyphs_.find({face, c});
        // The pointer is used after the lock is released. That works because std::map does not
        // move its nodes when others are inserted, but it ends when Forget or the destructor
        // removes the entry.
        if (it != glyphs_.end() && it->second.made) return &it->second;
    }
    // Rendered unlocked with the caller's font; a thread that made it meanwhile keeps its own.
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, Uint32(c), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return nullptr;
    g.minx = minx;
    g.advance = advance;
    // A space has no pixels; SDL_ttf renders nothing for a text of it alone.
    if (c != ' ') {
        const char one[2] = {c, '\0'};
        // Rendered white and opaque, so the alpha alone carries the shape and one surface serves
        // every text colour.
        g.coverage = TTF_RenderUTF8_Blended(font, one, SDL_Color{255, 255, 255, 255});
        // Compose reads the pixels as 32-bit values with alpha in the top byte, so another format
        // cannot be used.
        if (!g.coverage || g.coverage->format->format != SDL_PIXELFORMAT_ARGB8888) {
            if (g.coverage) SDL_FreeSurface(g.coverage);
            return nullptr;
        }
    }
    g.made = true;
    std::lock_guard lock(mutex_);
    // Another thread may have stored the same glyph while this one rendered. The stored one has to
    // stay, since pointers to it may be in use, and the new surface is freed instead.
    Glyph& kept = glyphs_[{face, c}];
    if (kept.made) {
        if (g.coverage) SDL_FreeSurface(g.coverage);
    } else {
        kept = g;
    }
    return &kept;
}

SDL_Surface* GlyphAtlas::Compose(TTF_Font* font, const std::string& text, SDL_Color color,
                                 std::uintptr_t face) {
    if (!font || text.empty()) return nullptr;
    // Bytes above 127 fail as well, being negative where char is signed and above '~' where it is
    // not. Each remaining byte is therefore one whole character.
    for (char c : text)
        if (c < ' ' || c > '~') return nullptr;
    struct Placed {
        const Glyph* glyph;
        int pen;
    };
    std::vector<Placed> placed;
    placed.reserve(text.size());
    int pen = 0, left = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The pen moves by plain advances, so a pair with any kerning would land in the wrong
        // place.
        if (i > 0 && TTF_GetFontKerningSizeGlyphs32(font, Uint32(text[i - 1]), Uint32(text[i])))
            return nullptr;
        const Glyph* g = Find(font, face, text[i]);
        if (!g) return nullptr;
        placed.push_back({g, pen});
        // Never above 0. A first glyph with minx -2 gives left = -2, and its x0 below becomes 0 -
        // 2 + 2 = 0, the surface's first column.
        left = std::min(left, pen + g->minx);
        pen += g->advance;
    }
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    // The caller owns this surface and has to free it.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Alpha starts at 0, so pixels no glyph covers, such as those of a space, stay transparent.
    const Uint32 rgb = Uint32(color.r) << 16 | Uint32(color.g) << 8 | Uint32(color.b);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        std::fill(row, row + w, rgb);
    }
    for (const Placed& p : placed) {
        const SDL_Surface* s = p.glyph->coverage;
        if (!s) continue;
        // The lone glyph's raster starts at its left bearing when that is negative, at the pen
        // otherwise; the line's at its leftmost bearing.
        const int x0 = p.pen + std::min(0, p.glyph->minx) - left;
        // Clips the glyph to the surface's columns: with x0 = -1 copying starts at the glyph's
        // column 1, and it stops where x0 + x would reach w.
        const int from = std::max(0, -x0), to = std::min(s->w, w - x0);
        for (int y = 0; y < std::min(s->h, h); ++y) {
            const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              y * s->pitch);
            auto* dst =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            for (int x = from; x < to; ++x) dst[x0 + x] |= src[x] & 0xFF000000u;
        }
    }
    return out;
}

}  // namespace app::desktop
