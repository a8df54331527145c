#pragma once
// Text drawn with DejaVu Sans (body) and DejaVu Sans Bold (titles, buttons) through SDL_ttf, at
// the pixel size it is shown and in its own colours, so it is copied without a colour change
// (which the software renderer does through a loop several times slower); a label that stops
// being drawn is dropped after a few seconds. A one-line label is put together from glyphs kept
// per font (GlyphAtlas), so a figure counting up costs no FreeType rendering a frame; a label
// fitted to its box skips measuring sizes plainly too wide. In a window a label costing more than
// a few glyphs is rendered on a worker thread and drawn once ready, a frame or two late.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "app/desktop/glyph_atlas.h"
#include "app/desktop/text_rendering.h"
#include "app/desktop/text_worker.h"

namespace app::desktop {

struct TextTexture {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;  // the glyphs grown by the outline, drawn under the fill
    int width = 0, height = 0;       // of the fill, pixels
    int outlinePixels = 0;
    // Drawn this many times its size: a rendering of another size standing in.
    float zoom = 1;
};

// The size a one-line label of `glyphs` characters asked at `pixels` is drawn at to be no wider
// than `boxWidth`: nine tenths smaller a step, down to half, given its width at a size (negative
// when it cannot be measured, which ends the search there).
int FitLabel(const std::function<int(int)>& widthAt, int glyphs, int pixels, int boxWidth);

class TextCache {
  public:
    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opens the fonts; false with a message naming the file when one is missing.
    bool Open(std::string* error);

    // `text` (UTF-8, "\n" breaks lines) at `pixels` high for a box of `boxWidth` × `boxHeight`
    // pixels. A box shorter than two lines holds a label: it stays on one line, made smaller
    // (down to half its size) until it is no wider than the box, as a title on a ribbon.
    // Otherwise the text wraps at the box's width and is made smaller until it is no taller.
    // Empty texture for an empty text.
    // The glyphs are `fill`, the outline `edge` (their alpha is not used).
    TextTexture Get(const std::string& text, int pixels, bool bold, int outlinePixels, int boxWidth,
                    int boxHeight, TextAlign align, SDL_Color fill = {255, 255, 255, 255},
                    SDL_Color edge = {255, 255, 255, 255});
    // Drops what was not drawn for a while; once a frame.
    void EndFrame();
    // Whether a label of the last frame was drawn from a rendering of another size, its own
    // coming next frame, or was put off to the next frame.
    bool Settling() const;
    // In a window a frame renders new labels for about this many milliseconds (at least one);
    // the rest are drawn in the frames after, so the many labels of a new popup do not hold one
    // frame up. 0 (offscreen): every label the frame it is asked for.
    void SetRenderBudget(double milliseconds) { budget_ = milliseconds; }
    static constexpr double kWindowRenderBudget = 3;
    // A window's labels are rendered on a worker thread, but for a one-line label missing at most
    // this many glyphs, rendered the frame it is asked for (a counter, a label seen before);
    // until one is ready nothing (or a rendering of another size) is drawn in its place.
    // Off (offscreen): every label the frame it is asked for.
    void SetRenderOffFrame(bool on);
    static constexpr int kQuickGlyphs = 2;
    // Until every label handed to the worker is rendered; the next Get collects them.
    void WaitForRenderings();

  private:
    using Key = std::tuple<std::string, int, bool, int, int, int, int, Uint32, Uint32>;
    struct Entry {
        TextTexture texture;
        int lastUsed = 0;
        int pixels = 0;  // the size asked for
    };
    std::map<Key, int> asked_;  // sizes asked for and not rendered, with the last frame

    SDL_Renderer* renderer_;
    // A label handed to the worker: its rendering ready or not.
    void Collect();
    TextTexture Upload(LabelSurfaces& surfaces);

    GlyphAtlas atlas_;  // before the worker, which uses it
    FontSet fonts_;
    std::unique_ptr<TextWorker> worker_;
    std::map<Key, std::uint64_t> pending_;
    std::map<std::uint64_t, Key> tickets_;
    std::uint64_t nextTicket_ = 1;
    std::map<Key, Entry> entries_;
    int frame_ = 0;
    bool open_ = false;
    double budget_ = 0;
    double spent_ = 0;  // milliseconds rendering labels this frame
    bool putOff_ = false, putOffLast_ = false;
};

}  // namespace app::desktop
