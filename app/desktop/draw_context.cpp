/*
 * Turns quads, pictures, discs and paths in pixel coordinates into commands for the DisplayList,
 * which draws them in its Finish, or at once in immediate mode. Begin starts a frame without a
 * clip, and the drawing calls then add to the list in order. Pictures with square corners become
 * copies, level fills become rectangles, and other shapes become triangles or rows. Rows of evenly
 * drawn paths and a few plain textures are kept from frame to frame to save work.
 */
#include "app/desktop/draw_context.h"

#include <algorithm>
#include <cmath>

namespace app::desktop {

namespace {

// The sign tells the side b lies on. With y running down, right (1, 0) and down (0, 1) give 1,
// while right and up (0, -1) give -1.
float Cross(engine::Vec2 a, engine::Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

SDL_Vertex Vertex(engine::Vec2 p, SDL_Color c, float u = 0, float v = 0) {
    return SDL_Vertex{{p.x, p.y}, c, {u, v}};
}

// Plain colour that hides what is under it is written, not blended: the software renderer
// blends each triangle through a scratch surface of its own, and a GPU reads less.
SDL_BlendMode BlendFor(bool opaque) {
    return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Below this many pixels a translucent fill is blended directly.
constexpr float kFlatMinArea = 256 * 256;
constexpr std::size_t kFlatKept = 4;

}  // namespace

DrawContext::~DrawContext() {
    // Not SDL_DestroyTexture, since a frame kept by a list may still name the texture.
    for (Flat& f : flats_) ForgetTexture(f.texture);
}

void DrawContext::Begin(int width, int height) {
    // A path drawn in frame 6 is stamped 6. It survives the start of frame 7 and goes at the start
    // of frame 8, unless frame 7 drew it too.
    ++frame_;
    // Paths not drawn last frame are gone or have changed.
    std::erase_if(lines_, [this](const KeptLine& l) { return l.frame < frame_ - 1; });
    width_ = width;
    height_ = height;
    clipped_ = false;
    list_.Begin(width, height);
}

void DrawContext::SetClip(const SDL_Rect* clip) {
    clipped_ = clip != nullptr;
    clip_ = clip ? *clip : SDL_Rect{};
}

// Covers the full frame whatever the clip, as the command is added with clipped unset. An opaque
// unblended fill also lets Finish skip what came before it.
void DrawContext::Clear(engine::Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.blend = SDL_BLENDMODE_NONE;
    c.color = ToSdl(color);
    c.dst = {0, 0, float(width_), float(height_)};
    list_.Add(c);
    ++drawCalls_;
}

// The texture's address stays the same when it is drawn into again, so the caller has to pass
// another content number for the change to be noticed.
void DrawContext::Layer(SDL_Texture* texture, std::uint64_t content) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Copy;
    c.blend = SDL_BLENDMODE_NONE;
    c.texture = texture;
    c.content = content;
    c.dst = {0, 0, float(width_), float(height_)};
    list_.Add(c);
    ++drawCalls_;
}

// Square-cornered, level and not mirrored; up.y is negative because y runs down. The dot product
// over w * h is the cosine of the corner, so 0.01 allows about half a degree.
bool DrawContext::Upright(const Quad& q) {
    engine::Vec2 right = q.br - q.bl, up = q.tl - q.bl;
    float w = right.Magnitude(), h = up.Magnitude();
    return w >= 0.01f && h >= 0.01f && std::abs(engine::Vec2::Dot(right, up)) < 0.01f * w * h &&
           std::abs(right.y) < 0.01f * w && right.x > 0 && up.y < 0;
}

SDL_Rect DrawContext::PixelRect(const Quad& q) {
    engine::Vec2 right = q.br - q.bl, up = q.tl - q.bl;
    float w = right.Magnitude(), h = up.Magnitude();
    // Edges on whole pixels, as Texture puts them.
    engine::Vec2 center = (q.bl + q.tr) / 2;
    // Rounding edges instead of the size makes quads that share an edge meet. From 10.4 to 20.6
    // this gives 10 to 21, so 11 pixels, where DrawnSize makes the same width of 10.2 into 10.
    float x0 = std::round(center.x - w / 2), y0 = std::round(center.y - h / 2);
    return {int(x0), int(y0), int(std::round(center.x + w / 2) - x0),
            int(std::round(center.y + h / 2) - y0)};
}

SDL_Point DrawContext::DrawnSize(const Quad& q) {
    float w = (q.br - q.bl).Magnitude(), h = (q.tl - q.bl).Magnitude();
    return {std::max(1, int(std::round(w))), std::max(1, int(std::round(h)))};
}

// Kept by colour without opacity, which Fill passes as the copy's alpha, so a fading shade goes on
// using one texture. Null when SDL cannot create it.
SDL_Texture* DrawContext::FlatTexture(SDL_Color c) {
    const Uint32 rgb = Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
    for (Flat& f : flats_)
        if (f.rgb == rgb) return f.texture;
    const int w = kFlatTile, h = kFlatTile;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    std::vector<Uint32> pixels(std::size_t(w) * std::size_t(h), rgb);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * int(sizeof(Uint32)));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The front is the one created first, however lately it was used. Commands of this frame may
    // name it, so it goes through ForgetTexture.
    if (flats_.size() >= kFlatKept) {
        ForgetTexture(flats_.front().texture);
        flats_.erase(flats_.begin());
    }
    flats_.push_back({rgb, texture});
    return texture;
}

SDL_Color ToSdl(engine::Color c) {
    // Most of what is drawn is untinted.
    if (c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1) return {255, 255, 255, 255};
    // Clamped first, as a value beyond 0 to 1 would not fit the byte. 0.5 gives 127.5 and rounds
    // to 128.
    auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

engine::Color Multiply(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The bottom side gives the turn, the left side tells whether the picture is mirrored. Right =
// (-1, 0) with up = (0, -1) gives 180 degrees and a vertical flip, together a left-to-right mirror
// image.
double DrawContext::Orientation(const Quad& q, SDL_RendererFlip* flip) {
    engine::Vec2 right = q.br - q.bl, up = q.tl - q.bl;
    // Level and facing right, as most quads are: no turn (what atan2 would give, ±0).
    double angle = right.y == 0 && right.x > 0 ? 0.0 : std::atan2(right.y, right.x) * 180.0 / M_PI;
    if (std::abs(angle) < 0.01) angle = 0;
    // On screen (y down) "up" runs against y; the other way round the picture is mirrored.
    *flip = Cross(right, up) > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    return angle;
}

// Works out size and centre as Texture does for a turned quad, and the two must stay alike. dst is
// written only on true; angle and flip are set for a level quad too.
bool DrawContext::Turned(const Quad& q, SDL_FRect* dst, double* angle, SDL_RendererFlip* flip) {
    engine::Vec2 right = q.br - q.bl, up = q.tl - q.bl;
    float w = right.Magnitude(), h = up.Magnitude();
    if (w < 0.01f || h < 0.01f || std::abs(engine::Vec2::Dot(right, up)) >= 0.01f * w * h)
        return false;
    *angle = Orientation(q, flip);
    if (*angle == 0) return false;
    SDL_Point size = DrawnSize(q);
    engine::Vec2 center = (q.bl + q.tr) / 2;
    *dst = {center.x - float(size.x) / 2, center.y - float(size.y) / 2, float(size.x),
            float(size.y)};
    return true;
}

void DrawContext::Copy(SDL_Texture* texture, const SDL_Rect& dst, engine::Color color) {
    // An alpha above 0.002 comes to at least 1 of 255, as 0.002 * 255 = 0.51 rounds up.
    if (!texture || color.a <= 0.002f) return;
    ++drawCalls_;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Copy;
    cmd.texture = texture;
    cmd.color = ToSdl(color);
    cmd.dst = {float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
    Add(cmd);
}

// keepSize fixes the size and rounds the position; without it a level quad has its edges rounded
// one by one. opaque permits an unblended copy, in which see-through pixels would overwrite what
// lies below.
void DrawContext::Texture(SDL_Texture* texture, const SDL_Rect* src, const Quad& q,
                          engine::Color color, bool keepSize, bool opaque) {
    if (!texture || color.a <= 0.002f) return;
    engine::Vec2 right = q.br - q.bl, up = q.tl - q.bl;
    float w = right.Magnitude(), h = up.Magnitude();
    if (w < 0.01f || h < 0.01f) return;
    SDL_Color c = ToSdl(color);
    ++drawCalls_;
    // Square corners: SDL turns and mirrors it itself, which filters better than triangles.
    if (std::abs(engine::Vec2::Dot(right, up)) < 0.01f * w * h) {
        DrawCommand cmd;
        cmd.texture = texture;
        cmd.color = c;
        if (src) cmd.src = *src;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        double angle = Orientation(q, &flip);
        engine::Vec2 center = (q.bl + q.tr) / 2;
        if (angle == 0 && keepSize) {
            // A width of 10.2 gives 10 wherever the quad lies, so a picture made at that size is
            // not rescaled as it moves.
            SDL_Point size = DrawnSize(q);
            float x0 = std::round(center.x - float(size.x) / 2);
            float y0 = std::round(center.y - float(size.y) / 2);
            cmd.dst = {x0, y0, float(size.x), float(size.y)};
        } else if (angle == 0) {
            // Whole-pixel edges, so pieces that meet (nine slices) meet without a seam.
            float x0 = std::round(center.x - w / 2), y0 = std::round(center.y - h / 2);
            cmd.dst = {x0, y0, std::round(center.x + w / 2) - x0,
                       std::round(center.y + h / 2) - y0};
            if (cmd.dst.w <= 0 || cmd.dst.h <= 0) return;
        } else {
            // Whole-pixel sizes, so a picture rasterised at that size is turned, not scaled.
            SDL_Point size = DrawnSize(q);
            w = float(size.x);
            h = float(size.y);
            cmd.dst = {center.x - w / 2, center.y - h / 2, w, h};
        }
        // The plain copy skips the software renderer's rotation set-up.
        cmd.kind = angle == 0 && flip == SDL_FLIP_NONE ? DrawCommand::Kind::Copy
                                                       : DrawCommand::Kind::CopyEx;
        // Only pixel for pixel: SDL scales an unblended copy with another filter than a blended
        // one, where the formats agree.
        if (opaque && c.a == 255 && cmd.kind == DrawCommand::Kind::Copy) {
            int sw = src ? src->w : 0, sh = src ? src->h : 0;
            if (!src) SDL_QueryTexture(texture, nullptr, nullptr, &sw, &sh);
            // An unblended copy of equal size also lets the list skip whatever it covers; at other
            // sizes the default blending stays.
            if (float(sw) == cmd.dst.w && float(sh) == cmd.dst.h) cmd.blend = SDL_BLENDMODE_NONE;
        }
        cmd.angle = angle;
        cmd.flip = flip;
        Add(cmd);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect all{0, 0, tw, th};
    const SDL_Rect& s = src ? *src : all;
    // Texture coordinates are shares of the texture: a src at x = 32, 32 wide, in a texture 128
    // wide runs from 0.25 to 0.5.
    float u0 = float(s.x) / float(tw), u1 = float(s.x + s.w) / float(tw);
    float v0 = float(s.y) / float(th), v1 = float(s.y + s.h) / float(th);
    const SDL_Vertex v[] = {Vertex(q.tl, c, u0, v0), Vertex(q.tr, c, u1, v0),
                            Vertex(q.br, c, u1, v1), Vertex(q.tl, c, u0, v0),
                            Vertex(q.br, c, u1, v1), Vertex(q.bl, c, u0, v1)};
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Geometry;
    cmd.texture = texture;
    // The list goes by the clip in the command, so one handed to it directly has to carry it.
    cmd.clipped = clipped_;
    cmd.clip = clip_;
    list_.Add(cmd, v, 6);
}

void DrawContext::Fill(const Quad& q, engine::Color color) {
    if (color.a <= 0.002f) return;
    SDL_Color c = ToSdl(color);
    engine::Vec2 right = q.br - q.bl;
    // Two sides are tested and the other corner is taken to match: the rectangle is built from bl,
    // br and tl alone.
    if (std::abs(right.y) < 0.01f && std::abs(q.tl.x - q.bl.x) < 0.01f) {
        float x0 = std::min(q.bl.x, q.br.x), x1 = std::max(q.bl.x, q.br.x);
        float y0 = std::min(q.tl.y, q.bl.y), y1 = std::max(q.tl.y, q.bl.y);
        SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
        ++drawCalls_;
        // A big see-through fill (a popup's shade) is copied from a plain texture at a constant
        // opacity, which the software renderer blends several times faster than a filled
        // rectangle.
        // Blended straight into the target's pixels, it needs neither.
        if (c.a < 255 && r.w * r.h >= kFlatMinArea && !list_.blendsDirect()) {
            SDL_Rect whole{int(std::lround(x0)), int(std::lround(y0)), 0, 0};
            whole.w = int(std::lround(x1)) - whole.x;
            whole.h = int(std::lround(y1)) - whole.y;
            // Tiles of one small texture, each copied pixel for pixel.
            if (SDL_Texture* flat = FlatTexture(c)) {
                for (int y = whole.y; y < whole.y + whole.h; y += kFlatTile) {
                    for (int x = whole.x; x < whole.x + whole.w; x += kFlatTile) {
                        // The last column and row are cut to what is left, and src with them, so
                        // each copy stays unscaled and can be redrawn in part.
                        const int w = std::min(kFlatTile, whole.x + whole.w - x);
                        const int h = std::min(kFlatTile, whole.y + whole.h - y);
                        DrawCommand cmd;
                        cmd.kind = DrawCommand::Kind::Copy;
                        cmd.texture = flat;
                        cmd.color = {255, 255, 255, c.a};
                        cmd.src = {0, 0, w, h};
                        cmd.dst = {float(x), float(y), float(w), float(h)};
                        Add(cmd);
                    }
                }
                return;
            }
        }
        // Also reached when no plain texture could be made, so the shade is drawn either way.
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Fill;
        cmd.blend = BlendFor(c.a == 255);
        cmd.color = c;
        cmd.dst = r;
        Add(cmd);
        return;
    }
    Triangles({Vertex(q.tl, c), Vertex(q.tr, c), Vertex(q.br, c), Vertex(q.tl, c), Vertex(q.br, c),
               Vertex(q.bl, c)});
}

void DrawContext::Triangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture) {
    if (vertices.size() < 3) return;
    ++drawCalls_;
    // A texture may bring see-through pixels of its own, so only plain colour counts. Alpha is
    // interpolated between vertices, so 255 at each means 255 throughout.
    bool opaque = !texture && std::all_of(vertices.begin(), vertices.end(),
                                          [](const SDL_Vertex& v) { return v.color.a == 255; });
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Geometry;
    cmd.blend = BlendFor(opaque);
    cmd.texture = texture;
    cmd.clipped = clipped_;
    cmd.clip = clip_;
    list_.Add(cmd, vertices.data(), int(vertices.size()));
}

// Only appends, so that Polyline can send segments and joints in one call. Each side adds a
// triangle of its own: radius 4 asks for 6 sides and gets 8, 20 gets 30, 40 asks for 60 and gets
// 48.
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

// Takes the same inputs as thick_.Spans. Colour is left out because it does not shape the rows, so
// a path that only changes colour keeps them.
static std::uint64_t LineKey(const std::vector<engine::Vec2>& points, float width, int height) {
    // FNV-1a over the numbers that make the spans.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    mix(points.data(), points.size() * sizeof(engine::Vec2));
    mix(&width, sizeof width);
    mix(&height, sizeof height);
    return h;
}

// One width and colour throughout gives rows, kept between frames; otherwise triangles are built
// at each call. Nothing is drawn unless widths and colors have an entry for each point.
void DrawContext::Polyline(const std::vector<engine::Vec2>& points,
                           const std::vector<float>& widths,
                           const std::vector<engine::Color>& colors) {
    if (points.empty() || widths.size() < points.size() || colors.size() < points.size()) return;
    const bool even =
        std::all_of(widths.begin(), widths.end(), [&](float w) { return w == widths[0]; }) &&
        std::all_of(colors.begin(), colors.end(), [&](const engine::Color& c) {
            return c.r == colors[0].r && c.g == colors[0].g && c.b == colors[0].b &&
                   c.a == colors[0].a;
        });
    if (even) {
        SDL_Color c = ToSdl(colors[0]);
        if (c.a == 0) return;
        // The same path as last frame keeps its rows.
        const std::uint64_t key = LineKey(points, widths[0], height_);
        auto it = std::find_if(lines_.begin(), lines_.end(),
                               [key](const KeptLine& l) { return l.key == key; });
        if (it == lines_.end()) {
            lines_.push_back({key, frame_, thick_.Spans(points, widths[0], height_)});
            // push_back may move the vector's storage, so the iterator is taken afresh.
            it = lines_.end() - 1;
        }
        it->frame = frame_;
        // Tested after the stamp, so an empty result is kept too and not worked out again next
        // frame.
        if (it->spans.empty()) return;
        ++drawCalls_;
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Spans;
        cmd.blend = BlendFor(c.a == 255);
        cmd.color = c;
        cmd.clipped = clipped_;
        cmd.clip = clip_;
        list_.Add(cmd, nullptr, 0, it->spans.data(), int(it->spans.size()));
        return;
    }
    // Widths or colours that change along the path: triangles with their colours.
    std::vector<SDL_Vertex> v;
    v.reserve(points.size() * 12);
    engine::Vec2 lastDir{};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        engine::Vec2 a = points[i], b = points[i + 1];
        engine::Vec2 dir = (b - a).Normalized();
        // Equal points give no direction. lastDir stays, so the next joint is judged against the
        // last real segment.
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
        // A round joint only where the turn would show as a notch.
        float r = widths[i] / 2;
        // The cosine of half the turn: 1 straight on, about 0.71 at a right angle, 0 going back. A
        // joint is drawn once r * (1 - cosHalf) passes 0.3 pixels: for r = 3 beyond a turn of
        // about 52 degrees, for r = 30 beyond about 16.
        float cosHalf = std::sqrt(std::max(0.0f, (1 + engine::Vec2::Dot(lastDir, dir)) / 2));
        if (i == 0 || cosHalf < 1 - 0.3f / std::max(r, 0.3f)) AddDisc(v, a, r, ca);
        lastDir = dir;
    }
    // The loop puts discs at segment starts only, so the end is rounded here.
    AddDisc(v, points.back(), widths[points.size() - 1] / 2, ToSdl(colors[points.size() - 1]));
    Triangles(v);
}

}  // namespace app::desktop
