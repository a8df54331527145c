#include "app/desktop/draw_context.h"

#include <algorithm>
#include <cmath>

namespace app::desktop {

namespace {

float Cross(engine::Vec2 a, engine::Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

SDL_Vertex Vertex(engine::Vec2 p, SDL_Color c, float u = 0, float v = 0) {
    return SDL_Vertex{{p.x, p.y}, c, {u, v}};
}

// Plain colour that hides what is under it is written, not blended: the software renderer
// blends each triangle through a scratch surface of its own, and a GPU reads less.
class OpaqueWhile {
  public:
    OpaqueWhile(SDL_Renderer* renderer, bool opaque) : renderer_(opaque ? renderer : nullptr) {
        if (!renderer_) return;
        SDL_GetRenderDrawBlendMode(renderer_, &mode_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    ~OpaqueWhile() {
        if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, mode_);
    }
    OpaqueWhile(const OpaqueWhile&) = delete;
    OpaqueWhile& operator=(const OpaqueWhile&) = delete;

  private:
    SDL_Renderer* renderer_;
    SDL_BlendMode mode_ = SDL_BLENDMODE_BLEND;
};

// Below this many pixels a translucent fill is blended directly.
constexpr float kFlatMinArea = 256 * 256;
constexpr std::size_t kFlatKept = 4;

}  // namespace

DrawContext::~DrawContext() {
    for (Flat& f : flats_) SDL_DestroyTexture(f.texture);
}

SDL_Texture* DrawContext::FlatTexture(SDL_Color c, int w, int h) {
    const Uint32 rgb = Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
    for (Flat& f : flats_)
        if (f.rgb == rgb && f.w >= w && f.h >= h) return f.texture;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    std::vector<Uint32> pixels(std::size_t(w) * std::size_t(h), rgb);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * int(sizeof(Uint32)));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (flats_.size() >= kFlatKept) {
        SDL_DestroyTexture(flats_.front().texture);
        flats_.erase(flats_.begin());
    }
    flats_.push_back({rgb, w, h, texture});
    return texture;
}

SDL_Color ToSdl(engine::Color c) {
    auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

engine::Color Multiply(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void DrawContext::Texture(SDL_Texture* texture, const SDL_Rect* src, const Quad& q,
                          engine::Color color) {
    if (!texture || color.a <= 0.002f) return;
    engine::Vec2 right = q.br - q.bl, up = q.tl - q.bl;
    float w = right.Magnitude(), h = up.Magnitude();
    if (w < 0.01f || h < 0.01f) return;
    SDL_Color c = ToSdl(color);
    ++drawCalls_;
    // Square corners: SDL turns and mirrors it itself, which filters better than triangles.
    if (std::abs(engine::Vec2::Dot(right, up)) < 0.01f * w * h) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        double angle = std::atan2(right.y, right.x) * 180.0 / M_PI;
        if (std::abs(angle) < 0.01) angle = 0;
        // On screen (y down) "up" runs against y; the other way round the picture is mirrored.
        SDL_RendererFlip flip = Cross(right, up) > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        engine::Vec2 center = (q.bl + q.tr) / 2;
        SDL_FRect dst{center.x - w / 2, center.y - h / 2, w, h};
        if (angle == 0) {
            // Whole-pixel edges, so pieces that meet (nine slices) meet without a seam.
            float x0 = std::round(dst.x), y0 = std::round(dst.y);
            dst = {x0, y0, std::round(dst.x + w) - x0, std::round(dst.y + h) - y0};
            if (dst.w <= 0 || dst.h <= 0) return;
        }
        // The plain copy skips the software renderer's rotation set-up.
        if (angle == 0 && flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, texture, src, &dst);
        else
            SDL_RenderCopyExF(renderer_, texture, src, &dst, angle, nullptr, flip);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect all{0, 0, tw, th};
    const SDL_Rect& s = src ? *src : all;
    float u0 = float(s.x) / float(tw), u1 = float(s.x + s.w) / float(tw);
    float v0 = float(s.y) / float(th), v1 = float(s.y + s.h) / float(th);
    std::vector<SDL_Vertex> v = {Vertex(q.tl, c, u0, v0), Vertex(q.tr, c, u1, v0),
                                 Vertex(q.br, c, u1, v1), Vertex(q.tl, c, u0, v0),
                                 Vertex(q.br, c, u1, v1), Vertex(q.bl, c, u0, v1)};
    SDL_RenderGeometry(renderer_, texture, v.data(), int(v.size()), nullptr, 0);
}

void DrawContext::Fill(const Quad& q, engine::Color color) {
    if (color.a <= 0.002f) return;
    SDL_Color c = ToSdl(color);
    engine::Vec2 right = q.br - q.bl;
    if (std::abs(right.y) < 0.01f && std::abs(q.tl.x - q.bl.x) < 0.01f) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        float x0 = std::min(q.bl.x, q.br.x), x1 = std::max(q.bl.x, q.br.x);
        float y0 = std::min(q.tl.y, q.bl.y), y1 = std::max(q.tl.y, q.bl.y);
        SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
        // A big see-through fill (a popup's shade) is copied from a plain texture at a constant
        // opacity, which the software renderer blends several times faster than a filled
        // rectangle.
        if (c.a < 255 && r.w * r.h >= kFlatMinArea) {
            SDL_Rect whole{int(std::lround(x0)), int(std::lround(y0)), 0, 0};
            whole.w = int(std::lround(x1)) - whole.x;
            whole.h = int(std::lround(y1)) - whole.y;
            if (SDL_Texture* flat = FlatTexture(c, whole.w, whole.h)) {
                SDL_SetTextureAlphaMod(flat, c.a);
                SDL_Rect src{0, 0, whole.w, whole.h};
                SDL_RenderCopy(renderer_, flat, &src, &whole);
                ++drawCalls_;
                return;
            }
        }
        OpaqueWhile opaque(renderer_, c.a == 255);
        SDL_RenderFillRectF(renderer_, &r);
        ++drawCalls_;
        return;
    }
    Triangles({Vertex(q.tl, c), Vertex(q.tr, c), Vertex(q.br, c), Vertex(q.tl, c), Vertex(q.br, c),
               Vertex(q.bl, c)});
}

void DrawContext::Triangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture) {
    if (vertices.size() < 3) return;
    ++drawCalls_;
    bool opaque = !texture && std::all_of(vertices.begin(), vertices.end(),
                                          [](const SDL_Vertex& v) { return v.color.a == 255; });
    OpaqueWhile keep(renderer_, opaque);
    SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), nullptr, 0);
}

void DrawContext::AddDisc(std::vector<SDL_Vertex>& out, engine::Vec2 c, float radius,
                          SDL_Color color) {
    // Enough sides that the edge looks round at this size.
    int sides = std::clamp(int(radius * 1.5f), 8, 48);
    for (int i = 0; i < sides; ++i) {
        float a0 = float(2 * M_PI) * float(i) / float(sides);
        float a1 = float(2 * M_PI) * float(i + 1) / float(sides);
        out.push_back(Vertex(c, color));
        out.push_back(Vertex(c + engine::Vec2{std::cos(a0), std::sin(a0)} * radius, color));
        out.push_back(Vertex(c + engine::Vec2{std::cos(a1), std::sin(a1)} * radius, color));
    }
}

void DrawContext::Disc(engine::Vec2 center, float radius, engine::Color color) {
    if (radius <= 0.1f || color.a <= 0.002f) return;
    std::vector<SDL_Vertex> v;
    AddDisc(v, center, radius, ToSdl(color));
    Triangles(v);
}

void DrawContext::Polyline(const std::vector<engine::Vec2>& points,
                           const std::vector<float>& widths,
                           const std::vector<engine::Color>& colors) {
    if (points.empty()) return;
    std::vector<SDL_Vertex> v;
    v.reserve(points.size() * 60);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        engine::Vec2 a = points[i], b = points[i + 1];
        engine::Vec2 dir = (b - a).Normalized();
        if (dir.SqrMagnitude() == 0) continue;
        engine::Vec2 normal{-dir.y, dir.x};
        engine::Vec2 na = normal * (widths[i] / 2), nb = normal * (widths[i + 1] / 2);
        SDL_Color ca = ToSdl(colors[i]), cb = ToSdl(colors[i + 1]);
        v.push_back(Vertex(a + na, ca));
        v.push_back(Vertex(b + nb, cb));
        v.push_back(Vertex(b - nb, cb));
        v.push_back(Vertex(a + na, ca));
        v.push_back(Vertex(b - nb, cb));
        v.push_back(Vertex(a - na, ca));
    }
    // Round joints and ends: a disc at every point covers the gaps between segments.
    for (std::size_t i = 0; i < points.size(); ++i)
        AddDisc(v, points[i], widths[i] / 2, ToSdl(colors[i]));
    Triangles(v);
}

}  // namespace app::desktop
