#pragma once
// A frame's drawing kept as a list of commands before any is carried out. Comparing it with the
// list of the frame on screen tells what changed: nothing (no drawing, no present), or a few
// areas, drawn again alone when the target keeps its pixels between frames (SDL's software
// renderer does) and the window updated in those areas only.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace app::desktop {

struct DrawCommand {
    enum class Kind : std::uint8_t {
        Fill,      // dst as a plain rectangle of `color`
        Spans,     // rectangles of `color` (a thick line's rows)
        Copy,      // `src` of `texture` over `dst`, unturned
        CopyEx,    // the same turned by `angle` degrees about dst's centre and/or flipped
        Geometry,  // triangles, textured or not
    };
    Kind kind = Kind::Fill;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool clipped = false;
    SDL_Color color{255, 255, 255, 255};  // colour of a fill; tint and opacity of a copy
    SDL_Rect clip{};
    SDL_Texture* texture = nullptr;
    // What the texture holds, when the same texture is drawn into again (the static layer).
    std::uint64_t content = 0;
    SDL_Rect src{};  // w == 0: the whole texture
    SDL_FRect dst{};
    double angle = 0;
    // Vertices (Geometry) or rectangles (Spans) in the list's buffers.
    std::uint32_t first = 0, count = 0;

    // Set when added: the pixels it may touch, and whether drawing it again under any clip
    // gives the same pixels inside the clip as drawing it whole (a scaled copy does not: SDL
    // works out the scaling again from the clipped part).
    SDL_Rect bounds{};
    bool exact = true;
};

// One frame's commands and the data they point into.
struct DrawFrame {
    std::vector<DrawCommand> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_Rect> spans;
    int width = 0, height = 0;
    void Clear(int w, int h);
};

// The areas in which `now` may show other pixels than `before`, merged into a few rectangles
// and grown to whole copies that cannot be drawn again in part. Empty: the same picture.
std::vector<SDL_Rect> Damage(const DrawFrame& before, const DrawFrame& now);
// Adds `r` to `rects`, merging what overlaps; a handful of rectangles at most.
void AddDamage(std::vector<SDL_Rect>& rects, const SDL_Rect& r);

// Destroys a texture a kept frame may still name, once no frame names it (drawn over by then).
void ForgetTexture(SDL_Texture* texture);

class DisplayList {
  public:
    explicit DisplayList(SDL_Renderer* renderer);
    ~DisplayList();
    DisplayList(const DisplayList&) = delete;
    DisplayList& operator=(const DisplayList&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // Commands added while immediate are carried out at once (into a render target) and not
    // kept: composing the static layer.
    void SetImmediate(bool immediate) { immediate_ = immediate; }
    bool immediate() const { return immediate_; }
    // The surface the renderer draws on while no render target is set (SDL's software
    // renderer), into whose pixels translucent fills and blended copies of readable textures
    // (texture_blend.h) are blended directly; null, or one whose layout cannot take that:
    // everything goes through SDL.
    void SetDirectTarget(SDL_Surface* surface);
    // Whether a translucent fill added now is blended directly when the frame is drawn.
    bool blendsDirect() const { return direct_ && !immediate_; }

    // Starts the list of a frame `width` × `height` pixels.
    void Begin(int width, int height);
    void Add(DrawCommand command, const SDL_Vertex* vertices = nullptr, int vertexCount = 0,
             const SDL_Rect* spans = nullptr, int spanCount = 0);

    // Draws what the frame changed since the last one shown (all of it with `whole`, or when
    // the target may not keep its pixels) and returns those areas; empty when nothing changed.
    const std::vector<SDL_Rect>& Finish(bool whole);
    // Whether the target keeps its pixels from frame to frame, so a part can be drawn alone.
    bool keepsPixels() const { return keepsPixels_; }
    std::int64_t framesDrawn() const { return framesDrawn_; }
    // Commands carried out by the last Finish (over all its areas); those hidden under a later
    // opaque one that covers an area are skipped.
    int lastCommandsRun() const { return lastRun_; }
    const DrawFrame& current() const { return now_; }

    // Destroys the textures let go of that no list's frames name any longer.
    static void DestroyUnnamed();

  private:
    void Run(const DrawFrame& frame, const DrawCommand& c);

    // A translucent fill or row set, or a blended copy of a texture whose pixels can be read,
    // blended into `direct_`; false when it must go through SDL.
    bool BlendDirect(const DrawFrame& frame, const DrawCommand& c);

    SDL_Renderer* renderer_;
    SDL_Surface* direct_ = nullptr;
    bool copyDirect_ = false;  // `direct_` takes copies too
    bool keepsPixels_ = false;
    bool immediate_ = false;
    bool shown_ = false;  // `before_` is on the target
    DrawFrame before_, now_, scratch_;
    std::vector<SDL_Rect> damage_;
    std::int64_t framesDrawn_ = 0;
    int lastRun_ = 0;
};

}  // namespace app::desktop
