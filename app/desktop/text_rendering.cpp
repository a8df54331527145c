/*
 * Turns a label's text into SDL surfaces, a fill and an optional outline, shrinking the font where
 * the box demands it. RenderLabel chooses between one unwrapped line and wrapped text, settles a
 * size, and has Make draw both surfaces through Render, which tries the shared glyph atlas before
 * SDL_ttf. Fonts come from a FontSet kept by one thread, while opening and closing them takes a
 * process-wide lock.
 */
#include "app/desktop/text_rendering.h"

#include <algorithm>

#include "app/desktop/glyph_atlas.h"
#include "app/desktop/text_cache.h"
#include "engine/core/log.h"

namespace app::desktop {

namespace {
// A line is put together from glyphs seen before where it can be, alike to rendering it whole.
SDL_Surface* Render(GlyphAtlas& atlas, TTF_Font* font, std::uintptr_t face, const std::string& text,
                    int wrap, SDL_Color color) {
    // The alpha asked for is ignored; fill and edge are both rendered with 255.
    color.a = 255;
    SDL_Surface* surface = nullptr;
    if (wrap == 0 && text.find('\n') == std::string::npos)
        surface = atlas.Compose(font, text, color, face);
    if (!surface) surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, Uint32(wrap));
    return surface;
}

int WrapAlign(TextAlign align) {
    return align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
           : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                       : TTF_WRAPPED_ALIGN_CENTER;
}

LabelSurfaces Make(FontSet& fonts, GlyphAtlas& atlas, const LabelAsk& ask, int size,
                   int outlinePixels, int wrapPixels) {
    LabelSurfaces t;
    t.size = size;
    if (TTF_Font* font = fonts.Get(ask.bold, size, 0)) {
        // The font is cached and serves many labels, so the alignment an earlier one left must be
        // replaced.
        TTF_SetFontWrappedAlign(font, WrapAlign(ask.align));
        t.fill = Render(atlas, font, FontFace(ask.bold, size, 0), ask.text, wrapPixels, ask.fill);
    }
    if (outlinePixels > 0 && t.fill) {
        if (TTF_Font* font = fonts.Get(ask.bold, size, outlinePixels)) {
            TTF_SetFontWrappedAlign(font, WrapAlign(ask.align));
            // An outline adds its width on both sides, so 200 with an outline of 3 becomes 206, to
            // keep its line breaks with the fill's. 0 stays 0, meaning unwrapped.
            int wrap = wrapPixels > 0 ? wrapPixels + 2 * outlinePixels : 0;
            t.outline = Render(atlas, font, FontFace(ask.bold, size, outlinePixels), ask.text, wrap,
                               ask.edge);
            t.outlinePixels = outlinePixels;
        }
    }
    return t;
}

// One line, not wrapped: a box shorter than two lines.
bool IsLabel(TTF_Font* font, const LabelAsk& ask) {
    // With a line skip of 28, a box 55 high takes a label and one 56 high takes wrapped text.
    return font && ask.text.find('\n') == std::string::npos &&
           ask.boxHeight < 2 * TTF_FontLineSkip(font);
}
}  // namespace

std::mutex& FontFileLock() {
    static std::mutex lock;
    return lock;
}

// Bold at 24 pixels with outline 2 gives 0xC000000000200018. Keys stay distinct only while
// `pixels` is below 1 << 20, where the outline's bits begin.
std::uintptr_t FontFace(bool bold, int pixels, int outline) {
    // Above any address a font can have.
    return std::uintptr_t(1) << 63 | std::uintptr_t(bold) << 62 | std::uintptr_t(outline) << 20 |
           std::uintptr_t(pixels);
}

void LabelSurfaces::Free() {
    if (fill) SDL_FreeSurface(fill);
    if (outline) SDL_FreeSurface(outline);
    // Nulled so that a second Free does nothing; copies of the struct still hold the old pointers.
    fill = outline = nullptr;
}

FontSet::~FontSet() {
    std::lock_guard lock(FontFileLock());
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontSet::Get(bool bold, int pixels, int outline) {
    auto key = std::make_tuple(bold, pixels, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    {
        std::lock_guard lock(FontFileLock());
        font = TTF_OpenFont(bold ? kFontBold : kFontRegular, pixels);
        if (font && outline > 0) TTF_SetFontOutline(font, outline);
    }
    if (!font) engine::Log(std::string("TEXT: cannot open font: ") + TTF_GetError());
    // A failed open is stored as null too, so it is logged once for these settings and not tried
    // again.
    fonts_[key] = font;
    return font;
}

bool LabelIsQuick(FontSet& fonts, GlyphAtlas& atlas, const LabelAsk& ask, int missing) {
    // Characters, counted once for the glyphs and their outline; known before a font is opened.
    int lacking = atlas.Missing(ask.text, FontFace(ask.bold, ask.pixels, 0));
    if (ask.outlinePixels > 0)
        lacking = std::max(
            lacking, atlas.Missing(ask.text, FontFace(ask.bold, ask.pixels, ask.outlinePixels)));
    if (lacking > missing) return false;
    TTF_Font* font = fonts.Get(ask.bold, ask.pixels, 0);
    if (!IsLabel(font, ask)) return false;
    int w = 0;
    return TTF_SizeUTF8(font, ask.text.c_str(), &w, nullptr) == 0 && w <= ask.boxWidth;
}

LabelSurfaces RenderLabel(FontSet& fonts, GlyphAtlas& atlas, const LabelAsk& ask) {
    const int pixels = ask.pixels;
    const bool label = IsLabel(fonts.Get(ask.bold, pixels, 0), ask);
    const int wrap = label ? 0 : ask.boxWidth;
    // The outline shrinks with the text but never vanishes: 3 asked at 40 pixels becomes 2 at 36
    // and 1 at 25.
    auto outlineAt = [&](int s) {
        return ask.outlinePixels > 0 ? std::max(1, ask.outlinePixels * s / pixels) : 0;
    };
    if (label) {
        // Measured, not rendered, until a size fits (as many steps down as rendering each would
        // take).
        const int size = FitLabel(
            [&](int s) {
                int w = 0;
                TTF_Font* f = fonts.Get(ask.bold, s, 0);
                return f && TTF_SizeUTF8(f, ask.text.c_str(), &w, nullptr) == 0 ? w : -1;
            },
            int(ask.text.size()), pixels, ask.boxWidth);
        return Make(fonts, atlas, ask, size, outlineAt(size), wrap);
    }
    int size = pixels;
    LabelSurfaces t = Make(fonts, atlas, ask, size, ask.outlinePixels, wrap);
    // From 40 the sizes can run 36, 32, 28, 25, 22, 19: the test looks at the size before the
    // step, so the last may fall below half.
    while (t.fill && t.fill->h > ask.boxHeight && size * 10 > pixels * 5) {
        t.Free();
        size = std::max(1, size * 9 / 10);
        t = Make(fonts, atlas, ask, size, outlineAt(size), wrap);
    }
    return t;
}

}  // namespace app::desktop
