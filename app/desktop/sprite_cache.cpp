/*
 * Answers requests for sprites with textures, choosing between a raster already made, one of
 * another size, and nothing for now. A request that needs a new raster puts its key in pending_,
 * which keeps it from being queued twice, and its SVG text in jobs_. Worker threads turn that text
 * into surfaces in finished_, and TakeFinished uploads them into textures_ on the thread that
 * draws. The workers share jobs_, finished_, busy_ and stopping_ under mutex_; the other maps have
 * no lock and belong to the drawing thread. EndFrame must follow each frame, as it advances the
 * frame count by which streaks, first appearances and unused rasters are judged.
 */
#include "app/desktop/sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/desktop/texture_blend.h"
#include "engine/core/log.h"

namespace app::desktop {

namespace {
// Steps per doubling of size.
constexpr float kStepsPerOctave = 8;
// No raster is made wider or taller than this.
constexpr float kMaxPixels = 4096;
// How often the cache looks for what to let go, in frames.
constexpr int kSweepFrames = 60;

int StepIndex(float pixelsPerUnit) {
    return int(std::ceil(std::log2(std::max(pixelsPerUnit, 1e-3f)) * kStepsPerOctave - 1e-3f));
}

// The value of attribute `name` in `tag` removed, if there is one.
void DropAttribute(std::string& tag, const std::string& name) {
    // Stops after the first whole-name match; a match inside a longer name moves the search one
    // character on.
    for (std::size_t at = tag.find(name + "="); at != std::string::npos;
         at = tag.find(name + "=", at + 1)) {
        // A whole attribute name, not the end of another one (stroke-width).
        if (at > 0 && !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        // The character right after the equals sign is taken as the quote, so single and double
        // quotes both work, and the value ends at the next one like it. With no such end the tag
        // stays as it was.
        std::size_t quote = at + name.size() + 1;
        if (quote >= tag.size()) return;
        std::size_t end = tag.find(tag[quote], quote + 1);
        if (end == std::string::npos) return;
        tag.erase(at, end + 1 - at);
        return;
    }
}
}  // namespace

// Works in place, and leaves null surfaces and other pixel formats untouched. Opaque white returns
// early because multiplying by 255 and dividing by 255 changes nothing. With a tint alpha of 128,
// a pixel alpha of 200 becomes 25600 / 255, rounded down to 100.
void Tint(SDL_Surface* surface, Uint32 argb) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || argb == 0xFFFFFFFFu)
        return;
    const Uint32 ta = argb >> 24, tr = argb >> 16 & 0xFF, tg = argb >> 8 & 0xFF, tb = argb & 0xFF;
    for (int y = 0; y < surface->h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found in bytes before the
        // cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              std::ptrdiff_t(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // As SDL modulates a copy: each channel times the tint's, over 255, rounded down.
            Uint32 p = row[x];
            Uint32 a = (p >> 24) * ta / 255, r = (p >> 16 & 0xFF) * tr / 255;
            Uint32 g = (p >> 8 & 0xFF) * tg / 255, b = (p & 0xFF) * tb / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
}

bool Opaque(const SDL_Surface* surface) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch);
        // ANDing a row together leaves the top byte at 0xFF just when each alpha in it is 0xFF, so
        // one test serves the whole row, and the first row with a see-through pixel ends the scan.
        Uint32 all = 0xFF000000u;
        for (int x = 0; x < surface->w; ++x) all &= row[x];
        if ((all >> 24) != 0xFF) return false;
    }
    return true;
}

// Text without a complete root tag comes back unchanged. Otherwise the old attributes go first,
// since XML allows an attribute once per tag, and the viewBox stays to map the drawing onto the
// new size. At 48 by 30, a root of width 24 and height 24 ends up with width 48, height 30 and
// each axis scaled on its own.
std::string SizedSvg(const std::string& svg, int width, int height) {
    std::size_t open = svg.find("<svg");
    std::size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos) return svg;
    std::string tag = svg.substr(open, close - open);
    for (const char* name : {"width", "height", "preserveAspectRatio"}) DropAttribute(tag, name);
    tag += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" preserveAspectRatio=\"none\"";
    return svg.substr(0, open) + tag + svg.substr(close);
}

// The manifest is held by reference, so it must outlive the cache. No thread starts here; the
// first Queue call does that.
SpriteCache::SpriteCache(SDL_Renderer* renderer, const ArtManifest& manifest, std::string artDir)
    : renderer_(renderer),
      pool_(renderer, kPoolBytes),
      manifest_(manifest),
      artDir_(std::move(artDir)) {}

SpriteCache::~SpriteCache() {
    {
        // Set under the lock, so a worker that has just tested its condition cannot miss the
        // wake-up and sleep through the join.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A worker finishes the raster in hand and leaves the queued ones. After the joins nobody else
    // touches finished_, so it is emptied without the lock.
    for (std::thread& w : workers_) w.join();
    for (Finished& f : finished_) SDL_FreeSurface(f.surface);
    for (auto& [key, e] : textures_)
        if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
}

// The body of each worker thread. It holds the lock except while rasterising, and reads the job's
// own copy of the SVG text, so sources_ is never touched from here.
void SpriteCache::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Raised under the same lock that took the job, so Settle cannot find the queue empty and
        // nobody busy while this raster is still being made.
        ++busy_;
        lock.unlock();
        // SDL_image's SVG reader keeps no state between calls, so it may run here.
        SDL_RWops* rw = SDL_RWFromConstMem(job.svg.data(), int(job.svg.size()));
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, job.width, job.height);
        SDL_RWclose(rw);
        SDL_Surface* argb =
            surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (argb) {
            SDL_FreeSurface(surface);
            surface = argb;
            // Steps carry no tint; an exact size carries the one asked for.
            if (std::get<2>(job.key) > 0) Tint(surface, std::get<4>(job.key));
        }
        lock.lock();
        // A null surface is handed over too: TakeFinished has to hear of a failure to record it.
        finished_.push_back({std::move(job.key), surface});
        --busy_;
        idle_.notify_all();
    }
}

void SpriteCache::TakeFinished(std::size_t pixels) {
    std::vector<Finished> finished;
    {
        // Swapping the list out keeps the lock short, so workers can go on delivering while the
        // uploads below run.
        std::lock_guard<std::mutex> lock(mutex_);
        finished.swap(finished_);
    }
    std::size_t taken = 0, used = 0;
    if (!finished.empty()) arrived_ = true;
    for (; taken < finished.size(); ++taken) {
        Finished& f = finished[taken];
        const std::size_t size = f.surface ? std::size_t(f.surface->w) * f.surface->h : 0;
        // The first raster is taken whatever its size, or one larger than the budget would wait
        // forever. With a budget of 1048576 pixels, two rasters of 800 by 800 need 1280000, so the
        // second waits for the next frame.
        if (taken > 0 && used + size > pixels) break;
        used += size;
        const SpriteInfo* info = manifest_.Find(std::get<0>(f.key));
        if (!info) {
            SDL_FreeSurface(f.surface);
            continue;
        }
        if (!f.surface) {
            // A step that failed: the sprite cannot be drawn (logged once). An exact size that
            // failed stays pending, so it is not asked for again; the steps serve.
            if (std::get<2>(f.key) == 0) {
                pending_.erase(f.key);
                Upload(std::get<0>(f.key), *info, nullptr, true);
            }
            continue;
        }
        pending_.erase(f.key);
        SpriteTexture t = Upload(std::get<0>(f.key), *info, f.surface, true);
        if (t.texture) textures_[f.key] = {t, frame_};
    }
    if (taken == finished.size()) return;
    // The rest next frame, ahead of what is made meanwhile.
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.insert(finished_.begin(), std::make_move_iterator(finished.begin() + taken),
                     std::make_move_iterator(finished.end()));
}

void SpriteCache::Settle() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // An empty queue is not enough, since a worker may still hold the last job. The call that
        // follows has no pixel limit, so it also takes what earlier frames left over.
        idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    }
    TakeFinished();
}

// The scale a step stands for: 1.5 has index 5, and two to the power 5/8 is about 1.54.
float SpriteCache::StepFor(float pixelsPerUnit) {
    return std::exp2(float(StepIndex(pixelsPerUnit)) / kStepsPerOctave);
}

// The pointer stays good as the map grows, because map nodes do not move and nothing is erased
// from sources_. A file that cannot be opened is not remembered here, so another call tries it
// again.
const std::string* SpriteCache::Source(const std::string& sprite, const SpriteInfo& info) {
    auto it = sources_.find(sprite);
    if (it != sources_.end()) return &it->second;
    std::ifstream file(artDir_ + "/" + info.file, std::ios::binary);
    if (!file) return nullptr;
    std::stringstream text;
    text << file.rdbuf();
    return &(sources_[sprite] = text.str());
}

// Takes over the surface and frees it, so the caller must not use it afterwards. Null is accepted
// and means the rasterising failed. Without a texture the sprite enters failed_, which nothing
// clears, and Get answers with an empty texture from then on.
SpriteTexture SpriteCache::Upload(const std::string& sprite, const SpriteInfo& info,
                                  SDL_Surface* surface, bool fromSvg) {
    SpriteTexture out;
    if (surface) {
        // The renderer's own layout: SDL blends it onto the window with its fastest loop.
        SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? nullptr
                                : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        out.texture = pool_.Upload(argb ? argb : surface);
        // A backdrop with no see-through pixel is copied, not blended, at full opacity.
        out.opaque = Opaque(argb ? argb : surface);
        out.width = surface->w;
        out.height = surface->h;
        if (argb) SDL_FreeSurface(argb);
        SDL_FreeSurface(surface);
        if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        ++rasters_;
    }
    if (!out.texture) {
        engine::Log("ART: cannot rasterise " + sprite + " (" + artDir_ + "/" + info.file +
                    "): " + (fromSvg ? SDL_GetError() : "file unreadable"));
        failed_[sprite] = true;
    }
    return out;
}

// Rasterises on the calling thread, for when Get cannot defer. Unreadable text still goes on to
// Upload as a null surface, so the failure is logged and remembered in one place.
SpriteTexture SpriteCache::Make(const std::string& sprite, const SpriteInfo& info, int width,
                                int height) {
    const std::string* svg = Source(sprite, info);
    SDL_Surface* surface = nullptr;
    if (svg) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), int(svg->size()));
        // Height 0: SDL_image keeps the drawing's aspect from the width.
        surface = IMG_LoadSizedSVG_RW(rw, width, height);
        SDL_RWclose(rw);
    }
    return Upload(sprite, info, surface, svg != nullptr);
}

void SpriteCache::Queue(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        // Threads start with the first job and then block on the mutex held here. With 8 cores
        // there are 4, with 2 there is 1, and an unknown count, reported as 0, is treated as 2.
        if (workers_.empty()) {
            // A few, leaving the main thread its core.
            unsigned cores = std::max(2u, std::thread::hardware_concurrency());
            for (unsigned i = 0; i < std::min(4u, cores - 1); ++i)
                workers_.emplace_back(&SpriteCache::Work, this);
        }
    }
    wake_.notify_one();
}

const SpriteTexture* SpriteCache::Nearest(const std::string& sprite, int width) {
    Entry* best = nullptr;
    // Keys sort by sprite name first, so one sprite's rasters lie side by side, and the smallest
    // int comes before any step, negative ones included.
    for (auto it = textures_.lower_bound(Key{sprite, std::numeric_limits<int>::min(), 0, 0, 0});
         it != textures_.end() && std::get<0>(it->first) == sprite; ++it) {
        const Uint32 tint = std::get<4>(it->first);
        if (tint != 0 && tint != 0xFFFFFFFFu) continue;  // another colour
        const SpriteTexture& t = it->second.texture;
        if (!best || std::abs(t.width - width) < std::abs(best->texture.width - width))
            best = &it->second;
    }
    if (!best) return nullptr;
    // Counts as a use, so a raster that stands in for another is not swept while it is being
    // shown.
    best->lastUsed = frame_;
    return &best->texture;
}

void SpriteCache::Touch(const std::string& sprite) {
    for (auto it = textures_.lower_bound(Key{sprite, std::numeric_limits<int>::min(), 0, 0, 0});
         it != textures_.end() && std::get<0>(it->first) == sprite; ++it)
        it->second.lastUsed = frame_;
}

// Looks for the first key at or after the sprite's lowest possible one; if that has another name,
// the sprite has none in that map.
bool SpriteCache::Known(const std::string& sprite) const {
    const Key first{sprite, std::numeric_limits<int>::min(), 0, 0, 0};
    auto made = textures_.lower_bound(first);
    if (made != textures_.end() && std::get<0>(made->first) == sprite) return true;
    auto asked = pending_.lower_bound(first);
    return asked != pending_.end() && std::get<0>(*asked) == sprite;
}

SpriteTexture SpriteCache::Get(const std::string& sprite, float pixelsPerUnit) {
    const SpriteInfo* info = manifest_.Find(sprite);
    if (!info || failed_.count(sprite)) return {};
    int step = StepIndex(pixelsPerUnit);
    Key key{sprite, step, 0, 0, 0};
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    float scale = std::exp2(float(step) / kStepsPerOctave);
    float longest = std::max(info->viewBox.x, info->viewBox.y);
    // Caps the longer side: a drawing 100 units wide and 50 high is held to a scale of 40.96,
    // which makes it 4096 pixels wide.
    scale = std::min(scale, kMaxPixels / longest);
    const int width = std::max(1, int(std::lround(info->viewBox.x * scale)));
    // In a window, another size stands in while a worker makes this one.
    if (!waitEachFrame_ && deferMissing_) {
        if (const SpriteTexture* near = Nearest(sprite, width)) {
            const std::string* svg = Source(sprite, *info);
            // The insert succeeds once per key until the raster is taken in, so asking again in
            // later frames queues nothing more.
            if (svg && pending_.insert(key).second) Queue({key, *svg, width, 0});
            return *near;
        }
    }
    if (deferMissing_) {
        if (const std::string* svg = Source(sprite, *info)) {
            if (pending_.insert(key).second) Queue({key, *svg, width, 0});
            // Tells the caller that this frame lacks a picture and has to be drawn again after
            // Settle.
            missing_ = true;
            return {};
        }
    }
    // Reached when drawing does not defer, or when the source cannot be read, in which case Make
    // records the failure.
    SpriteTexture out = Make(sprite, *info, width, 0);
    if (out.texture) textures_[key] = {out, frame_};
    return out;
}

SpriteTexture SpriteCache::GetSized(const std::string& sprite, float pixelsPerUnit, SDL_Point size,
                                    SDL_Color tint) {
    if (size.x < 1 || size.y < 1 || size.x > int(kMaxPixels) || size.y > int(kMaxPixels))
        return Get(sprite, pixelsPerUnit);
    const Uint32 argb = Uint32(tint.a) << 24 | Uint32(tint.r) << 16 | Uint32(tint.g) << 8 | tint.b;
    // The earlier call in this frame has already updated seen_ and the raster's last use, so
    // returning here loses no bookkeeping.
    if (last_.frame == frame_ && last_.size.x == size.x && last_.size.y == size.y &&
        last_.tint == argb && last_.sprite == sprite)
        return last_.texture;
    Key key{sprite, 0, size.x, size.y, argb};
    bool appears = false;
    if (!waitEachFrame_) {
        auto [seen, fresh] = seen_.try_emplace(sprite, Seen{frame_, true});
        // A gap of even one frame counts as coming into view: asked for in frames 10 and 12, it
        // appears in 12. More requests in the same frame keep the first one's answer.
        if (!fresh && seen->second.last != frame_)
            seen->second = {frame_, seen->second.last < frame_ - 1};
        appears = seen->second.appeared;
    }
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        SpriteTexture t = it->second.texture;
        // Set on the copy alone. The stored entry stays unmarked because Nearest may hand an
        // untinted exact raster to a caller that still has to apply its own tint.
        t.tinted = true;
        last_.frame = frame_;
        last_.sprite.assign(sprite);
        last_.size = size;
        last_.tint = argb;
        last_.texture = t;
        return t;
    }
    if (pending_.count(key)) {
        // Coming into view: nothing rather than a stand-in, for a few frames at most.
        auto asked = appearing_.find(key);
        if (deferMissing_ && asked != appearing_.end() && frame_ - asked->second < kAppearFrames) {
            missing_ = true;
            return {};
        }
        return Get(sprite, pixelsPerUnit);
    }
    const SpriteInfo* info = manifest_.Find(sprite);
    if (!info || failed_.count(sprite)) return {};
    // A size already being watched, or a sprite that has used up its exact sizes for this sweep,
    // goes through the streak below instead.
    if (appears && deferMissing_ && !streaks_.count(key) &&
        sizedThisSweep_[sprite] < kMostSizedPerSweep) {
        if (const std::string* svg = Source(sprite, *info)) {
            ++sizedThisSweep_[sprite];
            pending_.insert(key);
            Queue({key, SizedSvg(*svg, size.x, size.y), size.x, size.y});
            // Untinted, a stand-in costs SDL a plain scaled copy: one made already is drawn
            // meanwhile, so a character coming into view is not drawn part by part.
            if (argb == 0xFFFFFFFFu && Nearest(sprite, size.x)) return Get(sprite, pixelsPerUnit);
            if (argb != 0xFFFFFFFFu) appearing_[key] = frame_;
            missing_ = true;
            return {};
        }
    }
    if (deferMissing_ && !Known(sprite)) {
        // Nothing of it made yet, and the frame waits for what it asks now: the exact size at
        // once, so it is copied pixel for pixel from its first frame on.
        if (const std::string* svg = Source(sprite, *info)) {
            pending_.insert(key);
            Queue({key, SizedSvg(*svg, size.x, size.y), size.x, size.y});
            missing_ = true;
            return {};
        }
    }
    auto [it, fresh] = streaks_.try_emplace(key, Streak{frame_, frame_});
    Streak& s = it->second;
    // A frame without the request starts the count again. Asked for in frames 10 to 13, the count
    // reaches 4 in frame 13 and the exact raster is queued then.
    if (!fresh && s.last < frame_ - 1) s.first = frame_;
    s.last = frame_;
    if (frame_ - s.first + 1 < kSteadyFrames) return Get(sprite, pixelsPerUnit);
    // The watch is over either way, and an entry left here would keep Busy true.
    streaks_.erase(it);
    // The fourth exact size within a sweep is turned down. Setting refused_ keeps Busy true until
    // the sweep clears the count, so the size gets another chance.
    if (++sizedThisSweep_[sprite] > kMostSizedPerSweep) {
        refused_ = true;
        return Get(sprite, pixelsPerUnit);
    }
    const std::string* svg = Source(sprite, *info);
    if (!svg || !pending_.insert(key).second) return Get(sprite, pixelsPerUnit);
    Queue({key, SizedSvg(*svg, size.x, size.y), size.x, size.y});
    return Get(sprite, pixelsPerUnit);
}

void SpriteCache::EndFrame() {
    // Cleared before rasters are taken in, so that it tells of those the frame just drawn could
    // not show.
    arrived_ = false;
    if (waitEachFrame_)
        Settle();
    else
        TakeFinished(kUploadPixelsPerFrame);
    // Moving the frame on also retires last_, so a texture given up below cannot be returned from
    // it.
    ++frame_;
    pool_.EndFrame();
    if (frame_ % kSweepFrames != 0) return;
    sizedThisSweep_.clear();
    refused_ = false;
    // The count has already moved on, so a last use of frame_ - 1 means the frame just ended;
    // anything older has been interrupted and is dropped.
    std::erase_if(seen_, [this](const auto& s) { return s.second.last < frame_ - 1; });
    std::erase_if(appearing_, [this](const auto& a) { return frame_ - a.second >= kAppearFrames; });
    std::erase_if(streaks_, [this](const auto& s) { return s.second.last < frame_ - 1; });
    for (auto it = textures_.begin(); it != textures_.end();) {
        const bool sized = std::get<2>(it->first) > 0;
        const int keep = sized ? kKeepSizedFrames : kKeepStepFrames;
        // Tested once in 60 frames, so the real stay is a little longer: an exact raster last used
        // in frame 60 is 120 frames old at 180, which is not over the limit, and goes at 240.
        if (frame_ - it->second.lastUsed > keep) {
            // Not drawn for seconds, so no frame on screen names it.
            pool_.Give(it->second.texture.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app::desktop
