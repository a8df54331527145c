#pragma once
// Drawing primitives in drawable pixels (origin top-left): textured and plain quads of any
// orientation, triangle lists, discs and thick round-jointed polylines.
#include <SDL.h>

#include <vector>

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
    explicit DrawContext(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // `src` in texture pixels (null: all of it), tinted by `color` (its alpha is the opacity).
    // A turned or mirrored quad is drawn as such; a sheared one as two triangles.
    void Texture(SDL_Texture* texture, const SDL_Rect* src, const Quad& quad, engine::Color color);
    void Fill(const Quad& quad, engine::Color color);
    // Triangles (three vertices each) with per-vertex colour, optionally textured.
    void Triangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture = nullptr);
    // A polyline `width` pixels wide at each point, with round joints and ends.
    void Polyline(const std::vector<engine::Vec2>& points, const std::vector<float>& widths,
                  const std::vector<engine::Color>& colors);
    void Disc(engine::Vec2 center, float radius, engine::Color color);

    int drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

  private:
    // A plain texture of that colour at least w × h, made once per colour and size.
    SDL_Texture* FlatTexture(SDL_Color color, int w, int h);
    void AddDisc(std::vector<SDL_Vertex>& out, engine::Vec2 c, float radius, SDL_Color color);
    SDL_Renderer* renderer_;
    int drawCalls_ = 0;
    struct Flat {
        Uint32 rgb = 0;
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
    };
    std::vector<Flat> flats_;
};

SDL_Color ToSdl(engine::Color c);
engine::Color Multiply(engine::Color a, engine::Color b);

}  // namespace app::desktop
