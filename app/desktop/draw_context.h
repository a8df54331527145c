#pragma once
// Drawing primitives in drawable pixels (origin top-left): textured and plain quads of any
// orientation, triangle lists, discs and thick round-jointed polylines. They go into the frame's
// display list, which draws only what changed when the frame is finished; while composing a
// render target they are drawn at once.
#include <SDL.h>

#include <vector>

#include "app/desktop/display_list.h"
#include "app/desktop/thick_line.h"
#include "engine/math/vec.h"

namespace app::desktop {

// Four corners in drawable pixels, named as seen on screen for an unturned, unmirrored quad.
struct Quad {
    engine::Vec2 bl, tl, tr, br;
    bool operator==(const Quad&) const = default;

    // The point at (u, v) of the quad, u along bottom-left → bottom-right, v bottom → top.
    engine::Vec2 At(float u, float v) const { return bl + (br - bl) * u + (tl - bl) * v; }
    // The part [u0, u1] × [v0, v1] of the quad.
    Quad Sub(float u0, float v0, float u1, float v1) const {
        return {At(u0, v0), At(u0, v1), At(u1, v1), At(u1, v0)};
    }
};

class DrawContext {
  public:
    explicit DrawContext(SDL_Renderer* renderer) : renderer_(renderer), list_(renderer) {}
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    DisplayList& list() { return list_; }

    // A frame of `width` × `height` drawable pixels starts; Finish draws what it changed and
    // returns those areas (empty: the picture on screen is still right).
    void Begin(int width, int height);
    const std::vector<SDL_Rect>& Finish(bool whole = false) { return list_.Finish(whole); }
    // Later commands are drawn only inside `clip` (null: anywhere).
    void SetClip(const SDL_Rect* clip);
    // Every pixel of the target set to `color`, whatever the clip.
    void Clear(engine::Color color);
    // `texture` copied over the whole target, replacing what is there; `content` changes
    // whenever the texture was drawn into again.
    void Layer(SDL_Texture* texture, std::uint64_t content);

    // The size in whole pixels at which Texture draws `quad` with keepSize: a picture
    // rasterised at exactly this size is copied pixel for pixel.
    static SDL_Point DrawnSize(const Quad& quad);
    // Whether `quad` is an unturned rectangle, and the whole pixels Texture covers with it then.
    static bool Upright(const Quad& quad);
    static SDL_Rect PixelRect(const Quad& quad);
    // Whether Texture draws `quad` turned (square corners at an angle, kept to whole-pixel
    // sizes); then the rectangle it turns, the angle (degrees, clockwise on screen) and whether
    // it is mirrored.
    static bool Turned(const Quad& quad, SDL_FRect* dst, double* angle, SDL_RendererFlip* flip);

    // `src` in texture pixels (null: all of it), tinted by `color` (its alpha is the opacity).
    // A turned or mirrored quad is drawn as such; a sheared one as two triangles.
    // A whole picture (`keepSize`) keeps its size in whole pixels wherever it is, so one raster
    // of that size serves it as it moves; pieces that must meet (nine slices, tiles) put their
    // edges on whole pixels instead.
    // An `opaque` picture (no see-through pixel) at full opacity is copied unblended where it
    // is unturned and unscaled, which is faster and hides what lies under it.
    void Texture(SDL_Texture* texture, const SDL_Rect* src, const Quad& quad, engine::Color color,
                 bool keepSize = false, bool opaque = false);
    void Fill(const Quad& quad, engine::Color color);
    // `texture` copied pixel for pixel into `dst`, tinted by `color`.
    void Copy(SDL_Texture* texture, const SDL_Rect& dst, engine::Color color);
    // Triangles (three vertices each) with per-vertex colour, optionally textured.
    void Triangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture = nullptr);
    // A polyline `width` pixels wide at each point, with round ends, and round joints where it
    // turns enough for that to show.
    void Polyline(const std::vector<engine::Vec2>& points, const std::vector<float>& widths,
                  const std::vector<engine::Color>& colors);
    void Disc(engine::Vec2 center, float radius, engine::Color color);

    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

  private:
    static double Orientation(const Quad& quad, SDL_RendererFlip* flip);
    // A plain texture of that colour, kFlatTile pixels square, made once per colour.
    SDL_Texture* FlatTexture(SDL_Color color);
    static constexpr int kFlatTile = 256;
    void AddDisc(std::vector<SDL_Vertex>& out, engine::Vec2 c, float radius, SDL_Color color);
    void Add(DrawCommand c) {
        c.clipped = clipped_;
        c.clip = clip_;
        list_.Add(c);
    }

    SDL_Renderer* renderer_;
    DisplayList list_;
    bool clipped_ = false;
    SDL_Rect clip_{};
    int width_ = 0, height_ = 0;
    int drawCalls_ = 0;
    int frame_ = 0;
    ThickLine thick_;
    struct KeptLine {
        std::uint64_t key = 0;
        int frame = 0;
        std::vector<SDL_Rect> spans;
    };
    std::vector<KeptLine> lines_;
    struct Flat {
        Uint32 rgb = 0;
        SDL_Texture* texture = nullptr;
    };
    std::vector<Flat> flats_;
};

SDL_Color ToSdl(engine::Color c);
engine::Color Multiply(engine::Color a, engine::Color b);

}  // namespace app::desktop
