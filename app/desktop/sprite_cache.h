#pragma once
// SVG sprites rasterised by SDL_image at the size they are drawn. Sizes that keep changing (a
// scale tween) are rounded up to steps of about 9%, so a tween reuses a handful of rasters instead
// of making one a frame, and a sprite is never drawn magnified by more than a step. A sprite asked
// for at the same pixel size for a few frames in a row gets a raster of exactly that size, which
// is copied pixel for pixel (sharper, and several times cheaper than a scaled copy); that raster
// is made on a thread of its own, the step raster standing in until it is ready, so a large
// sprite settling never holds a frame up. Rasters not drawn for a while are let go.
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/desktop/art_manifest.h"
#include "app/desktop/texture_pool.h"

namespace app::desktop {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
    bool tinted = false;        // the tint asked for is in its pixels: copy it untinted
    bool opaque = false;        // every pixel opaque: at full opacity it may be copied unblended
};

// Whether every pixel of an ARGB8888 surface is opaque.
bool Opaque(const SDL_Surface* surface);

// The SVG text with its root element sized `width` × `height` pixels and its drawing stretched
// to fill them, so the rasteriser makes exactly that many pixels.
std::string SizedSvg(const std::string& svg, int width, int height);

// Multiplies each pixel of an ARGB8888 surface by `argb` (0xAARRGGBB) as SDL modulates a copy.
void Tint(SDL_Surface* surface, Uint32 argb);

class SpriteCache {
  public:
    SpriteCache(SDL_Renderer* renderer, const ArtManifest& manifest, std::string artDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite rasterised at `pixelsPerUnit` drawable pixels per SVG unit (at least that
    // many). Null texture for an unknown sprite or a file that cannot be read (logged once).
    SpriteTexture Get(const std::string& sprite, float pixelsPerUnit);
    // The whole sprite to be drawn `size` pixels large in `tint` (its alpha the opacity): once
    // asked for so for kSteadyFrames frames in a row, a raster of exactly that size with the tint
    // in its pixels, which SDL copies with its fast blending loop rather than its slow one for
    // tinted or faded pictures; until then as Get. In a window a sprite that comes into view
    // (not asked for in the frame before) is asked at that size at once; tinted or faded, and
    // while drawing defers missing rasters, it is drawn as nothing until that is made (at most
    // kAppearFrames frames), rather than as another raster scaled and tinted, which costs SDL
    // several times a plain copy.
    SpriteTexture GetSized(const std::string& sprite, float pixelsPerUnit, SDL_Point size,
                           SDL_Color tint = {255, 255, 255, 255});
    // Counts every raster of the sprite as drawn this frame (shown by the static layer).
    void Touch(const std::string& sprite);
    // Once a frame, after drawing: takes in the rasters made meanwhile, and lets go of what was
    // not drawn for a while.
    void EndFrame();
    // Waits for the rasters asked for so far and takes them in (tests, screenshots).
    void Settle();
    // In a window a missing raster is made on the worker, a raster of another size of the same
    // sprite standing in meanwhile. Drawing offscreen waits for every raster at the end of its
    // frame instead, so the same run always draws the same pictures.
    void SetWaitEachFrame(bool wait) {
        waitEachFrame_ = wait;
        last_.frame = -1;
    }
    // While drawing a frame, a sprite with no raster at all is handed to the workers (several,
    // so the many sprites of a new scene are made side by side) and drawn as nothing; the frame
    // then waits for them (Settle) and is drawn again.
    void DeferMissing(bool defer) {
        deferMissing_ = defer;
        missing_ = false;
    }
    bool missing() const { return missing_; }
    // Whether the pictures drawn may still change with nothing else changing: rasters are being
    // made, or came in after the last frame was drawn, or a size is being watched to be made
    // exactly, or was put off to the next sweep.
    bool Busy() const { return !pending_.empty() || !streaks_.empty() || arrived_ || refused_; }

    int rasterCount() const { return rasters_; }
    int liveCount() const { return int(textures_.size()); }
    static float StepFor(float pixelsPerUnit);

    static constexpr int kSteadyFrames = 4;
    static constexpr int kAppearFrames = 6;
    // A sprite that needs more exact sizes than this in a second is animating: it keeps to steps.
    static constexpr int kMostSizedPerSweep = 3;
    // Frames a raster may go undrawn before it is let go: a step raster serves animations that
    // come back (a popup's scale-in), so it stays longer.
    static constexpr int kKeepSizedFrames = 120;
    static constexpr int kKeepStepFrames = 300;
    // What rasters let go may hold on to, for ones of the same size wanted again.
    static constexpr std::size_t kPoolBytes = 3u << 19;
    // A window takes in at most about this many pixels of new rasters a frame (a new scene's
    // dozens of pictures over a few frames rather than in one long one).
    static constexpr std::size_t kUploadPixelsPerFrame = 1 << 20;

  private:
    // A step (w == h == 0, no tint), or an exact size and the tint in it (0xAARRGGBB).
    using Key = std::tuple<std::string, int, int, int, Uint32>;
    struct Entry {
        SpriteTexture texture;
        int lastUsed = 0;
    };
    struct Streak {
        int first = 0, last = 0;
    };
    const std::string* Source(const std::string& sprite, const SpriteInfo& info);
    SpriteTexture Make(const std::string& sprite, const SpriteInfo& info, int width, int height);
    SpriteTexture Upload(const std::string& sprite, const SpriteInfo& info, SDL_Surface* surface,
                         bool fromSvg);
    // Takes in the rasters made, up to about `pixels` of them (at least one).
    void TakeFinished(std::size_t pixels = std::numeric_limits<std::size_t>::max());
    // Whether the sprite has a raster of any size or tint, made or being made.
    bool Known(const std::string& sprite) const;
    void Work();

    struct Job {
        Key key;
        std::string svg;
        int width = 0, height = 0;  // height 0: the drawing's aspect
    };
    void Queue(Job job);
    // The raster of `sprite` nearest in size to `width` pixels wide, if it has any.
    const SpriteTexture* Nearest(const std::string& sprite, int width);
    struct Finished {
        Key key;
        SDL_Surface* surface = nullptr;
    };

    SDL_Renderer* renderer_;
    // Rasters let go wait here, so one of the same size later is uploaded into mapped memory.
    TexturePool pool_;
    const ArtManifest& manifest_;
    std::string artDir_;
    std::map<std::string, std::string> sources_;  // SVG text by sprite, read once
    std::map<Key, Entry> textures_;
    std::map<Key, Streak> streaks_;  // sizes asked for and not made yet
    std::map<std::string, bool> failed_;
    std::map<std::string, int> sizedThisSweep_;
    // When each sprite was last asked for at a size, and whether it came into view then.
    struct Seen {
        int last = 0;
        bool appeared = false;
    };
    std::map<std::string, Seen> seen_;
    std::map<Key, int> appearing_;  // exact sizes asked for on coming into view, by frame asked
    // The last exact size found made, for the same asked again in that frame (a line's stamps,
    // a dozen of one picture): the answer cannot have changed, and asking again changes nothing.
    struct LastSized {
        int frame = -1;
        std::string sprite;
        SDL_Point size{};
        Uint32 tint = 0;
        SpriteTexture texture;
    } last_;
    int rasters_ = 0;
    int frame_ = 0;
    bool waitEachFrame_ = true;

    std::set<Key> pending_;  // asked of the worker, not taken in yet
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<Finished> finished_;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    bool deferMissing_ = false, missing_ = false;
    bool arrived_ = false;  // rasters taken in since the last frame was drawn
    bool refused_ = false;  // an exact size put off until the next sweep
};

}  // namespace app::desktop
