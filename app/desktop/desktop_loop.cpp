#include "app/desktop/desktop_loop.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <ctime>
#include <fstream>
#include <optional>
#include <ostream>

#include "app/desktop/art_manifest.h"
#include "app/desktop/event_pump.h"
#include "app/desktop/frame_renderer.h"
#include "app/desktop/frame_stats.h"
#include "app/desktop/gpu_probe.h"
#include "app/desktop/pointer_input.h"
#include "app/desktop/pointer_log.h"
#include "app/desktop/sdl_audio.h"
#include "app/desktop/sprite_cache.h"
#include "app/desktop/synth.h"
#include "app/desktop/text_cache.h"
#include "app/headless_loop.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace app::desktop {

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;
constexpr auto kFrameTime =
    std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(kFrame));
// A stall (a debugger, a dragged window) is not let through as one huge step.
constexpr double kLongestStep = 0.1;
// Frames the loop makes up after late ones before it gives up and starts counting afresh.
constexpr int kCatchUpFrames = 6;

double SecondsSince(SteadyClock::time_point t) {
    return std::chrono::duration<double>(SteadyClock::now() - t).count();
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

// The name of the OpenGL implementation behind `renderer` when it draws on the CPU (Mesa's
// llvmpipe or softpipe); empty for a GPU or a renderer that is not OpenGL.
std::string CpuRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
    std::string name = info.name;
    if (name != "opengl" && name != "opengles2" && name != "opengles") return "";
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(GL_RENDERER) : nullptr;
    if (!text) return "";
    std::string what = reinterpret_cast<const char*>(text);
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (what.find(cpu) != std::string::npos) return what;
    return "";
}

}  // namespace

struct DesktopFrontEnd::Impl {
    DesktopSettings settings;
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;  // offscreen
    SDL_Renderer* renderer = nullptr;
    bool software = false;  // SDL's software renderer, drawing into the window's own surface
    bool ttf = false;
    std::optional<ArtManifest> manifest;
    std::unique_ptr<SpriteCache> sprites;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<FrameRenderer> frames;
    std::unique_ptr<SdlAudio> sound;
    Letterbox box;

    ~Impl() {
        engine::Image::SetSpriteSizeLookup(nullptr);
        frames.reset();
        texts.reset();
        sprites.reset();
        sound.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        if (window) SDL_DestroyWindow(window);
        if (ttf) TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }

    // Shows the drawn areas: on a software window only those rectangles are sent to the screen.
    void Present(const std::vector<SDL_Rect>& areas) {
        if (window && software) {
            SDL_RenderFlush(renderer);
            SDL_UpdateWindowSurfaceRects(window, areas.data(), int(areas.size()));
        } else if (window) {
            SDL_RenderPresent(renderer);
        } else {
            SDL_RenderFlush(renderer);
        }
    }

    // What the software renderer has drawn so far; empty where its pixels cannot be read.
    std::vector<Uint8> Pixels() {
        SDL_RenderFlush(renderer);
        SDL_Surface* surface = target ? target : software ? SDL_GetWindowSurface(window) : nullptr;
        if (!surface || SDL_MUSTLOCK(surface)) return {};
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        return {p, p + std::size_t(surface->pitch) * std::size_t(surface->h)};
    }

    void Measure() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        box = Letterbox::Fit(w, h);
        // A resized window has a new surface by now.
        if (frames && software)
            frames->SetDirectTarget(target ? target : SDL_GetWindowSurface(window));
    }

    void WindowSize(int* w, int* h) const {
        if (window) {
            SDL_GetWindowSize(window, w, h);
        } else {
            *w = target->w;
            *h = target->h;
        }
    }

    bool ReadPixels(const std::string& path, std::string* error) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        bool ok = shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                               shot->pixels, shot->pitch) == 0;
        ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
        if (!ok && error) *error = "cannot write screenshot " + path + ": " + SDL_GetError();
        if (shot) SDL_FreeSurface(shot);
        return ok;
    }
};

DesktopFrontEnd::DesktopFrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopFrontEnd::~DesktopFrontEnd() = default;

engine::AudioBackend* DesktopFrontEnd::audio() {
    return impl_->sound.get();
}

std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::Open(const DesktopSettings& settings,
                                                       std::string* error, bool* noDisplay) {
    auto fail = [&](const std::string& message) -> std::unique_ptr<DesktopFrontEnd> {
        if (error) *error = message;
        return nullptr;
    };
    if (noDisplay) *noDisplay = false;
#ifdef __GLIBC__
    // Pictures (rasters, scratch surfaces) come and go in sizes of hundreds of kilobytes. By
    // default glibc raises its threshold for mapping such blocks as each is freed, after which
    // they are cut from the heap and their memory stays with the process; a fixed threshold
    // hands each one back when it goes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    if (settings.offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The software renderer hands its pixels straight to the window (shared memory on X11).
    // Through an OpenGL texture instead, a machine without a GPU rasterises every frame twice.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A phone has no mouse: touches are the pointer, and a mouse is its stand-in.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (noDisplay) *noDisplay = true;
        return fail(SdlError("SDL video"));
    }
    // With no display SDL settles for a driver nobody can see: that is no window either.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!settings.offscreen && (driver == "offscreen" || driver == "dummy")) {
        if (noDisplay) *noDisplay = true;
        return fail("SDL found only its " + driver + " video driver");
    }
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) return fail(std::string("TEXT: ") + TTF_GetError());
    impl->ttf = true;

    if (settings.offscreen) {
        impl->target = SDL_CreateRGBSurfaceWithFormat(
            0, settings.windowWidth, settings.windowHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!impl->target) return fail(SdlError("cannot make the offscreen surface"));
        impl->renderer = SDL_CreateSoftwareRenderer(impl->target);
    } else {
        impl->window = SDL_CreateWindow("Quillory", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.windowWidth, settings.windowHeight,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!impl->window) {
            if (noDisplay) *noDisplay = true;
            return fail(SdlError("cannot open a window"));
        }
        SDL_SetWindowMinimumSize(impl->window, 135, 240);
        // OpenGL done on the CPU costs several times what SDL's own software renderer does for
        // these pictures; unless a renderer was asked for by name, take the cheaper one, without
        // loading OpenGL at all when the machine shows it has no GPU.
        const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
        std::string noGpu = named ? "" : NoGpuReason();
        if (noGpu.empty()) {
            impl->renderer = SDL_CreateRenderer(
                impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            std::string rasteriser = impl->renderer ? CpuRasteriser(impl->renderer) : "";
            if (!rasteriser.empty() && !named) {
                engine::Log("DESKTOP: OpenGL is " + rasteriser + " (no GPU), drawing in software");
                SDL_DestroyRenderer(impl->renderer);
                impl->renderer = nullptr;
            }
        } else {
            engine::Log("DESKTOP: " + noGpu + ", drawing in software without trying OpenGL");
        }
        // Any driver (-1) keeps SDL's batching of draw commands on.
        if (!impl->renderer)
            impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->renderer) return fail(SdlError("cannot make a renderer"));

    std::string why;
    impl->manifest = LoadArtManifest(settings.artDir + "/manifest.json", &why);
    if (!impl->manifest) return fail(why);
    impl->sprites = std::make_unique<SpriteCache>(impl->renderer, *impl->manifest, settings.artDir);
    // A window never waits for a raster; offscreen frames must come out the same every run.
    impl->sprites->SetWaitEachFrame(settings.offscreen);
    impl->texts = std::make_unique<TextCache>(impl->renderer);
    if (!impl->texts->Open(&why)) return fail(why);
    SDL_RendererInfo made{};
    impl->software = SDL_GetRendererInfo(impl->renderer, &made) == 0 && made.name &&
                     std::string(made.name) == "software";
    // What the renderer draws into; the software renderer's window surface is made by now.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (impl->target) {
        format = impl->target->format->format;
    } else if (impl->software) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(impl->window))
            format = surface->format->format;
    }
    impl->frames = std::make_unique<FrameRenderer>(impl->renderer, *impl->manifest, *impl->sprites,
                                                   *impl->texts, format);
    const ArtManifest* manifest = &*impl->manifest;
    engine::Image::SetSpriteSizeLookup([manifest](const std::string& sprite) {
        const SpriteInfo* info = manifest->Find(sprite);
        return info ? std::optional<engine::Vec2>(info->InterfaceSize()) : std::nullopt;
    });

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log(SdlError("AUDIO: no sound device, playing silently"));
    } else {
        impl->sound = SdlAudio::Open(&why);
        if (impl->sound)
            impl->sound->Prepare(GameClipNames(), GameMusicNames());
        else
            engine::Log(why + "; playing silently");
    }
    impl->Measure();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    engine::Log(
        std::string("DESKTOP: ") + (settings.offscreen ? "offscreen" : "window") + " " +
        std::to_string(impl->box.drawableWidth) + "x" + std::to_string(impl->box.drawableHeight) +
        " px, renderer " + (info.name ? info.name : "?") +
        ((info.flags & SDL_RENDERER_PRESENTVSYNC) && !settings.offscreen ? " with vsync" : ""));
    return std::unique_ptr<DesktopFrontEnd>(new DesktopFrontEnd(std::move(impl)));
}

bool DesktopFrontEnd::SaveScreenshot(const std::string& path, std::string* error) {
    impl_->Measure();
    // Whole: a GPU's back buffer holds nothing known after a present.
    impl_->frames->Draw(impl_->box, true);
    return impl_->ReadPixels(path, error);
}

int DesktopFrontEnd::Run(engine::Runtime& runtime, sdk::Services& services,
                         const volatile std::sig_atomic_t* stop, engine::ManualClock* clock,
                         std::ostream& err, const std::function<engine::PointerState()>& scripted,
                         const std::function<bool()>& finished) {
    Impl& m = *impl_;
    const DesktopSettings& s = m.settings;
    runtime.SetScreenSize(kInterfaceWidth, kInterfaceHeight);

    std::optional<PointerReplay> replay;
    if (!s.replayFile.empty()) {
        std::string why;
        auto events = LoadPointerLog(s.replayFile, &why);
        if (!events) {
            err << "quillory: " << engine::LogEscape(why) << '\n';
            return 1;
        }
        replay.emplace(std::move(*events));
    }
    std::ofstream recordFile;
    std::optional<PointerRecorder> recorder;
    if (!s.recordFile.empty()) {
        recordFile.open(s.recordFile, std::ios::trunc);
        if (!recordFile) {
            err << "quillory: cannot write record file " << engine::LogEscape(s.recordFile) << '\n';
            return 1;
        }
        recorder.emplace(recordFile);
    }

    PointerInput input;
    const std::int64_t frames = s.runSeconds < 0 ? -1 : FramesFor(s.runSeconds);
    std::int64_t done = 0;
    double elapsed = 0;
    bool quit = false, firstDrawn = false, redrawAll = true;
    std::optional<std::uint64_t> shownPrint;  // the digest of the frame on screen
    FrameStats stats;
    EventPump pump(m.window, m.software);
    auto runStart = SteadyClock::now(), last = runStart, due = runStart;
    int code = 0;
    while (!quit && (stop == nullptr || *stop == 0)) {
        auto frameStart = SteadyClock::now();
        bool screenshotKey = false;
        SDL_Event e;
        int ww = 0, wh = 0;
        m.WindowSize(&ww, &wh);
        while (pump.Next(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
                m.frames->ForgetStaticLayer();
                redrawAll = true;
            }
            // Uncovered, resized or shown again: what the screen had may be gone.
            if (e.type == SDL_WINDOWEVENT) redrawAll = true;
            if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F12 && !e.key.repeat)
                screenshotKey = true;
            input.Handle(e, m.box, ww, wh);
        }
        double dt = kFrame;
        if (!s.offscreen && done > 0)
            dt = std::min(std::chrono::duration<double>(frameStart - last).count(), kLongestStep);
        last = frameStart;
        elapsed += dt;
        engine::PointerState pointer = input.TakeFrame();
        if (replay) pointer = replay->At(elapsed);
        if (scripted) pointer = scripted();
        if (recorder) recorder->Record(elapsed, pointer);

        // The drawable size changes only with the window, which says so with an event (and
        // a lost renderer is drawn again whole): asking SDL every frame costs a level left
        // alone more than it would seem.
        if (redrawAll) m.Measure();
        services.Pump();
        if (m.sound) m.sound->Update();
        double drawSeconds = 0;
        bool presented = false;
        runtime.Step(dt, pointer, [&] {
            auto drawStart = SteadyClock::now();
            // Nothing drawn changed since the frame on screen: it is still right as it is.
            const std::uint64_t print = m.frames->Fingerprint(m.box);
            const bool still = shownPrint && *shownPrint == print && !redrawAll && !screenshotKey &&
                               !m.frames->Settling();
            if (still && !s.checkStillFrames) {
                drawSeconds = SecondsSince(drawStart);
                return;
            }
            std::vector<Uint8> before;
            if (still) before = m.Pixels();
            // A screenshot reads the back buffer, which holds the frame only when drawn whole.
            const std::vector<SDL_Rect>& areas = m.frames->Draw(m.box, redrawAll || screenshotKey);
            shownPrint = print;
            if (still && !areas.empty() && m.Pixels() != before && code == 0) {
                err << "quillory: frame " << done << " (" << Seconds(elapsed)
                    << " s) was taken for unchanged but draws otherwise\n";
                code = 1;
                quit = true;
            }
            redrawAll = false;
            if (screenshotKey) {
                char name[64];
                std::time_t now = std::time(nullptr);
                std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png",
                              std::localtime(&now));
                std::string path = (s.dataDir / name).string(), why;
                if (m.ReadPixels(path, &why))
                    engine::Log("DESKTOP: screenshot saved to " + path);
                else
                    engine::Log("DESKTOP: " + why);
            }
            // Nothing changed: the screen still shows this frame.
            if (!areas.empty()) {
                m.Present(areas);
                pump.Sent();
                presented = true;
            }
            drawSeconds = SecondsSince(drawStart);
        });
        if (!firstDrawn) {
            firstDrawn = true;
            engine::Log("DESKTOP: first frame drawn " + Seconds(SecondsSince(ProcessStart())) +
                        " s after start (" + std::to_string(m.sprites->rasterCount()) +
                        " sprite rasters)");
            stats.StartCpu();
            // From now on a window draws a popup's new pictures a frame late rather than
            // holding the frame up for them.
            if (!s.offscreen) {
                m.frames->SetWaitForNewSprites(false);
                m.texts->SetRenderBudget(TextCache::kWindowRenderBudget);
                m.texts->SetRenderOffFrame(true);
            }
        }
        if (clock) clock->Advance(dt);
        ++done;
        for (const auto& [at, file] : s.screenshotsAt) {
            const bool now = s.offscreen ? done == FramesFor(at)
                                         : elapsed + 1e-6 >= at && elapsed - dt + 1e-6 < at;
            if (!now) continue;
            std::string why;
            if (SaveScreenshot(file, &why)) {
                engine::Log("DESKTOP: screenshot at " + Seconds(elapsed) + " s: " + file);
            } else {
                err << "quillory: " << why << '\n';
                code = 1;
            }
        }
        stats.Add(SecondsSince(frameStart), drawSeconds, presented);
        if (finished && finished()) break;
        if (frames >= 0 && (s.offscreen ? done >= frames : elapsed + 1e-6 >= s.runSeconds)) break;
        if (!s.offscreen) {
            // Vsync usually paces the frame; this holds 60 where it is missing or faster. Frames
            // fall due at fixed times, so sleeping whole milliseconds does not add up to a faster
            // rate. After a late frame the next ones start at once until the count is made up
            // (a frame's step is the time it took, so the game keeps its pace either way); only
            // a long stall (a dragged window, a machine asleep) starts the count again.
            due += kFrameTime;
            auto now = SteadyClock::now();
            if (now - due > kCatchUpFrames * kFrameTime) due = now;
            double left = std::chrono::duration<double>(due - now).count();
            if (left > 0.001) pump.Sleep(Uint32(left * 1000));
        }
    }
    double wall = SecondsSince(runStart);
    if (done > 0) {
        engine::Log("DESKTOP: " + stats.Summary(wall) + "; " +
                    std::to_string(m.sprites->rasterCount()) + " sprite rasters, static layer " +
                    std::to_string(m.frames->staticComposeCount()) + " times");
    }
    if (!s.screenshotFile.empty()) {
        std::string why;
        if (SaveScreenshot(s.screenshotFile, &why)) {
            engine::Log("DESKTOP: screenshot of the last frame: " + s.screenshotFile);
        } else {
            err << "quillory: " << engine::LogEscape(why) << '\n';
            code = 1;
        }
    }
    return code;
}

}  // namespace app::desktop
