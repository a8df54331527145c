#pragma once
// A label's glyphs and outline rendered to surfaces by SDL_ttf, apart from turning them into
// textures, so any thread holding its own fonts can render one (FreeType faces are used by one
// thread each; opening and closing them goes one at a time, as they share FreeType's library).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace app::desktop {

inline constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

enum class TextAlign { Left, Center, Right };

class GlyphAtlas;

// Held while a font is opened or closed on any thread.
std::mutex& FontFileLock();

// The same for every font opened with these settings, on whichever thread: names a font's glyphs
// in a shared GlyphAtlas.
std::uintptr_t FontFace(bool bold, int pixels, int outline);

// The fonts one thread renders with, opened at the sizes asked and closed with the set.
class FontSet {
  public:
    FontSet() = default;
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    // Null (logged) when the font cannot be opened.
    TTF_Font* Get(bool bold, int pixels, int outline);

  private:
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
};

struct LabelAsk {
    std::string text;
    int pixels = 0;
    bool bold = false;
    int outlinePixels = 0;
    int boxWidth = 0, boxHeight = 0;
    TextAlign align = TextAlign::Center;
    SDL_Color fill{255, 255, 255, 255}, edge{255, 255, 255, 255};
};

struct LabelSurfaces {
    SDL_Surface* fill = nullptr;
    SDL_Surface* outline = nullptr;
    int outlinePixels = 0;
    // The size it was rendered at (smaller than asked when made to fit).
    int size = 0;
    void Free();
};

// Whether the label is one line at the size asked (not wrapped, not made smaller) whose glyphs
// `atlas` holds but for at most `missing`: rendering it then costs little on any frame.
bool LabelIsQuick(FontSet& fonts, GlyphAtlas& atlas, const LabelAsk& ask, int missing);

// The label fitted to its box as TextCache::Get describes; fill null when nothing renders.
LabelSurfaces RenderLabel(FontSet& fonts, GlyphAtlas& atlas, const LabelAsk& ask);

}  // namespace app::desktop
