#include "platform/window/window_app.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/data_folder.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/physics/physics_system.h"
#include "platform/render/frame_profile.h"
#include "platform/render/gl_context.h"
#include "platform/render/quality_level.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/runner/replay_system.h"
#include "platform/runner/session.h"
#include "platform/sdk/ad_system.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_screen.h"
#include "platform/window/ad_views.h"
#include "platform/window/focus_pause.h"
#include "platform/window/frame_clock.h"
#include "platform/window/screenshot_name.h"
#include "platform/window/sdl_devices.h"
#include "platform/window/sdl_input_feeder.h"
#include "platform/window/window_host.h"
#include "platform/window/window_overlay.h"

namespace gw {
namespace {

// Wall-clock time, so that another process can compare it with its own. It may jump when the clock
// is set, and frame timing does not use it.
std::int64_t UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// While paused the loop only waits for the focus to come back.
constexpr int kPausedWaitMs = 100;

class WindowRun {
  public:
    WindowRun(Session& session, const RunOptions& options, GlContext& context)
        : session_(session),
          engine_(session.engine()),
          options_(options),
          context_(context),
          feeder_(engine_.input()),
          focus_(engine_, FocusPause::EnabledFor(options)),
          host_(context.window(), focus_, DisplayMode{options.width, options.height},
                options.fixedStep()),
          overlay_(context.window()) {
        engine_.SetHost(&host_);
    }
    // The engine outlives this object and must not keep a pointer to host_.
    ~WindowRun() { engine_.SetHost(nullptr); }

    int Run();

  private:
    void UpdateScreen();
    void PumpEvents();
    void OnWindowEvent(const SDL_WindowEvent& window);
    void OnWindowKey(const SDL_KeyboardEvent& key);
    void ToggleDebugView();
    // Frames to run now: one for runs that must repeat, else as many fixed frame times as
    // the clock has gone on since the last (none while a replay is paused or played out).
    int FramesDue();
    // One frame of the game and what is drawn over it; false when the run is over.
    bool RunFrame(bool& drawn);
    // The last picture again, with the replay bar as it is now, while the replay stands.
    void ShowStill();
    void OnReplayKey(const SDL_KeyboardEvent& key);
    void OnReplayClick(const SDL_MouseButtonEvent& button);
    // The pad as on the keyboard: A plays and pauses, X doubles the speed, Y changes the
    // camera, B and Start leave.
    void OnReplayPad(const SDL_ControllerButtonEvent& button);
    void NextCameraWhileWatching();
    void LeaveReplay();
    std::optional<ReplayBarView> ReplayBar() const;
    // Everything drawn over the 3D picture, after the frame has rendered it.
    void DrawOverPicture();
    void SaveScreenshotToDataFolder();
    bool Save(const std::string& path);
    FrameProfiler* Profiler() const;
    void LogFrameStatistics();

    Session& session_;
    Engine& engine_;
    const RunOptions& options_;
    GlContext& context_;
    SdlDevices devices_;
    SdlInputFeeder feeder_;
    FocusPause focus_;
    WindowHost host_;
    WindowOverlay overlay_;
    FrameClock clock_;
    bool quit_ = false;
    FramePacer pacer_;
    bool replayPaused_ = false;
    bool replayFast_ = false;
    // Set by F12 and cleared when the picture is saved; a request made while paused waits for the
    // next drawn frame.
    bool screenshotAsked_ = false;
    bool statisticsShown_ = false;

    void ConnectPhysicsDebugView();
};

int WindowRun::Run() {
    RenderSystem* render = engine_.system<RenderSystem>();
    if (!render || !render->AttachContext(&context_)) {
        Log::Error("The 3D view cannot be drawn in this window; only the UI shows");
    }
    ConnectPhysicsDebugView();
    // Nobody sees a picture run, so it never swaps: the back buffer keeps the last frame.
    const bool present = options_.screenshot.empty();
    bool drawn = false;
    bool firstFrameLogged = false;
    clock_.Restart();
    while (!quit_) {
        UpdateScreen();
        PumpEvents();
        if (quit_) break;
        if (focus_.paused()) {
            SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
            clock_.Restart();
            continue;
        }
        const int due = FramesDue();
        if (due == 0) {
            if (session_.replays().watching() && present) {
                ShowStill();
                context_.SwapBuffers();
            }
            SDL_Delay(1);
            continue;
        }
        bool more = true;
        for (int i = 0; i < due && more; ++i) more = RunFrame(drawn);
        if (!more) break;
        if (present) context_.SwapBuffers();
        if (drawn && !firstFrameLogged) {
            // Compared with the moment the run was launched, this is the wait before a picture.
            firstFrameLogged = true;
            Log::Info("First frame shown at unix ms " + std::to_string(UnixMilliseconds()));
        }
    }

    bool pictureWritten = true;
    if (!options_.screenshot.empty()) {
        if (!drawn) Log::Error("No frame was drawn, so no screenshot was written");
        pictureWritten = drawn && Save(options_.screenshot.string());
    }
    if (options_.frames) LogFrameStatistics();
    ShutdownUiDrawing();
    if (render) render->DetachContext();
    const int status = session_.Finish();
    return status != 0 ? status : (pictureWritten ? 0 : 1);
}

int WindowRun::FramesDue() {
    if (options_.fixedStep()) return 1;
    const double lap = clock_.Lap();
    ReplaySystem& replays = session_.replays();
    if (replays.watching() && (replayPaused_ || replays.playedOut())) {
        pacer_.Reset();
        return 0;
    }
    return pacer_.Due(lap, options_.dt, replays.watching() && replayFast_ ? 2.0 : 1.0);
}

bool WindowRun::RunFrame(bool& drawn) {
    const auto framesBefore = engine_.time().frameCount;
    const bool more = session_.Frame(options_.dt);
    // A frame that quits the game still drew its picture; one past the limit did not.
    if (engine_.time().frameCount != framesBefore) {
        // Read from the game's input, so that a script can show the statistics too.
        if (engine_.input().GetKeyDown(KeyCode::F2)) statisticsShown_ = !statisticsShown_;
        if (engine_.input().GetKeyDown(KeyCode::F3)) ToggleDebugView();
        DrawOverPicture();
        if (FrameProfiler* profiler = Profiler()) profiler->EndFrame();
        drawn = true;
        if (screenshotAsked_) SaveScreenshotToDataFolder();
    }
    return more;
}

void WindowRun::ShowStill() {
    if (RenderSystem* render = engine_.system<RenderSystem>()) render->Render();
    DrawOverPicture();
    if (FrameProfiler* profiler = Profiler()) profiler->EndFrame();
}

void WindowRun::UpdateScreen() {
    // Events are converted, and the UI hit-tests them, at the size the window has now; a
    // replay's UI keeps the size it was recorded at, so its touches land where they did.
    const glm::ivec2 drawable = context_.drawableSize();
    feeder_.SetScreen({context_.windowSize(), drawable});
    if (const ReplayHeader* replay = session_.replays().playingHeader()) {
        UiScreen::Set(replay->screenWidth, replay->screenHeight);
    } else {
        UiScreen::Set(drawable.x, drawable.y);
    }
}

void WindowRun::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit_ = true;
        if (event.type == SDL_WINDOWEVENT) OnWindowEvent(event.window);
        if (event.type == SDL_KEYDOWN && !event.key.repeat) OnWindowKey(event.key);
        if (session_.replays().watching()) {
            if (event.type == SDL_KEYDOWN && !event.key.repeat) OnReplayKey(event.key);
            if (event.type == SDL_MOUSEBUTTONDOWN) OnReplayClick(event.button);
            if (event.type == SDL_CONTROLLERBUTTONDOWN) OnReplayPad(event.cbutton);
        }
        devices_.OnEvent(event);
        feeder_.Feed(event);
    }
}

void WindowRun::OnWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Events later in the same queue are then converted at the new size, not the one set
            // before pumping began.
            UpdateScreen();
            // The buffers are made again for the new size anyway.
            ProcessQuality().ApplyPendingChanges();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys held while switching away would never be seen let go.
            feeder_.ReleaseAll();
            focus_.OnFocusChanged(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focus_.OnFocusChanged(true);
            break;
        default:
            break;
    }
}

void WindowRun::OnWindowKey(const SDL_KeyboardEvent& key) {
    if (key.keysym.scancode == SDL_SCANCODE_F11) {
        SDL_Window* window = context_.window();
        const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (key.keysym.scancode == SDL_SCANCODE_F12) {
        screenshotAsked_ = true;  // of the next frame, once it is fully drawn
    }
}

void WindowRun::OnReplayKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_SPACE:
            replayPaused_ = !replayPaused_;
            break;
        case SDL_SCANCODE_F:
        case SDL_SCANCODE_2:
            replayFast_ = !replayFast_;
            break;
        case SDL_SCANCODE_C:
            NextCameraWhileWatching();
            break;
        case SDL_SCANCODE_ESCAPE:
            LeaveReplay();
            break;
        default:
            break;
    }
}

void WindowRun::NextCameraWhileWatching() {
    // The viewer's own camera key: a press and release the game sees next frame.
    Input& input = engine_.input();
    input.SetKeyState(KeyCode::C, true);
    input.SetKeyState(KeyCode::C, false);
}

void WindowRun::OnReplayPad(const SDL_ControllerButtonEvent& button) {
    switch (button.button) {
        case SDL_CONTROLLER_BUTTON_A:
            replayPaused_ = !replayPaused_;
            break;
        case SDL_CONTROLLER_BUTTON_X:
            replayFast_ = !replayFast_;
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            NextCameraWhileWatching();
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            LeaveReplay();
            break;
        default:
            break;
    }
}

void WindowRun::OnReplayClick(const SDL_MouseButtonEvent& button) {
    int width = 0, height = 0;
    SDL_GetWindowSize(context_.window(), &width, &height);
    const ReplayBarLayout layout =
        LayoutReplayBar(ImVec2(static_cast<float>(width), static_cast<float>(height)));
    const auto pressed = ReplayBarButtonAt(
        layout, ImVec2(static_cast<float>(button.x), static_cast<float>(button.y)));
    if (!pressed) return;
    switch (*pressed) {
        case ReplayBarButton::Play:
            replayPaused_ = !replayPaused_;
            break;
        case ReplayBarButton::Fast:
            replayFast_ = !replayFast_;
            break;
        case ReplayBarButton::Leave:
            LeaveReplay();
            break;
    }
}

void WindowRun::LeaveReplay() {
    ReplaySystem& replays = session_.replays();
    replayPaused_ = false;
    replayFast_ = false;
    if (replays.leaveWhenDone()) {
        quit_ = true;
    } else {
        replays.StopWatching();
    }
}

std::optional<ReplayBarView> WindowRun::ReplayBar() const {
    const ReplaySystem& replays = session_.replays();
    const ReplayHeader* header = replays.playingHeader();
    if (!header) return std::nullopt;
    ReplayBarView view;
    view.paused = replayPaused_;
    view.fast = replayFast_;
    view.ended = replays.playedOut();
    view.seconds = replays.playingFrame() * header->dt;
    view.totalSeconds = header->frames * header->dt;
    view.notices = replays.notices();
    return view;
}

void WindowRun::ToggleDebugView() {
    // Colliders and triggers as outlines, for whoever builds levels; read from the game's
    // input like F2, so a scripted picture can show them.
    PhysicsSystem* physics = engine_.system<PhysicsSystem>();
    RenderSystem* render = engine_.system<RenderSystem>();
    if (physics && render) {
        physics->SetDebugView(!physics->debugView());
        render->SetDebugView(physics->debugView());
    }
}

// Installed once, before the loop; the renderer then asks for the lines itself. The lambda keeps a
// bare pointer, so the physics system must live as long as the renderer may call it. F3 switches
// the view, not this connection.
void WindowRun::ConnectPhysicsDebugView() {
    PhysicsSystem* physics = engine_.system<PhysicsSystem>();
    RenderSystem* render = engine_.system<RenderSystem>();
    if (!physics || !render) return;
    render->SetDebugLineSource([physics](std::vector<LineSegment>& out) {
        for (const DebugLine& line : physics->DebugLines()) {
            out.push_back({line.from, line.to, line.color.vec4()});
        }
    });
}

// Null when there is no render system or it has no renderer, so callers check it.
FrameProfiler* WindowRun::Profiler() const {
    const RenderSystem* render = engine_.system<RenderSystem>();
    return render && render->renderer() ? &render->renderer()->profiler() : nullptr;
}

void WindowRun::LogFrameStatistics() {
    FrameProfiler* profiler = Profiler();
    if (!profiler) return;
    const FrameProfile mean = profiler->Average();
    // A run that counted no frames has no mean worth printing.
    if (profiler->framesCounted() == 0) return;
    Log::Info("Frame statistics, mean of " + std::to_string(profiler->framesCounted()) +
              " frames:");
    for (const std::string& line : DescribeProfile(mean)) Log::Info("  " + line);
}

void WindowRun::DrawOverPicture() {
    const glm::ivec2 size = context_.drawableSize();
    FrameProfiler* profiler = Profiler();
    if (profiler) profiler->Begin(RenderPass::Ui);
    DrawUi(engine_, size.x, size.y);
    if (profiler) profiler->End(RenderPass::Ui);
    const AdSystem* ads = engine_.system<AdSystem>();
    const LocalAdNetwork* network = ads ? ads->localNetwork() : nullptr;
    const std::optional<AdCard> card = AdCardOf(network);
    // The ad covers the game: nothing reaches it until the ad closes. A replay plays its own
    // input; the player's reaches only the replay bar.
    feeder_.SetBlocked(card.has_value() || session_.replays().watching());
    std::vector<std::string> statistics;
    if (statisticsShown_ && profiler) statistics = DescribeProfile(profiler->latest());
    const std::optional<ReplayBarView> bar = ReplayBar();
    overlay_.Draw(AdBannerOf(network, size), card, statistics, bar ? &*bar : nullptr);
}

// Clears the request before saving, so one key press makes one attempt even if writing fails.
void WindowRun::SaveScreenshotToDataFolder() {
    screenshotAsked_ = false;
    const std::filesystem::path folder =
        options_.dataDir.empty() ? DefaultDataFolder() : options_.dataDir;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's struct, where plain localtime would return a shared buffer.
    localtime_r(&now, &local);
    const std::filesystem::path path = NewScreenshotPath(folder, local);
    if (Save(path.string())) Log::Info("Screenshot saved: " + path.string());
}

bool WindowRun::Save(const std::string& path) {
    return SaveScreenshot(path, nullptr, context_.drawableSize());
}

}  // namespace

// Returns kNoWindow without playing when no context can be made; otherwise the result of the run.
// An offscreen context is accepted, with a warning unless the run has a fixed step.
int RunWindowed(Session& session, const RunOptions& options) {
    // Fingers arrive as touches of their own; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    GlContextOptions window;
    window.width = options.width;
    window.height = options.height;
    // A run that only writes a picture needs no visible window.
    window.hidden = !options.screenshot.empty();
    // Runs that must repeat go as fast as they can; play waits for the display.
    window.vsync = !options.fixedStep();
    std::string error;
    std::unique_ptr<GlContext> context = GlContext::Create(window, error);
    if (!context) {
        std::fprintf(stderr,
                     "groundwork: no OpenGL window: %s\n"
                     "  run with --headless to play without a window\n",
                     error.c_str());
        return kNoWindow;
    }
    if (context->offscreen() && !options.fixedStep()) {
        std::fprintf(stderr,
                     "groundwork: no display, so the game is drawn offscreen and nothing is "
                     "shown.\n  For a run without a window use --headless (with --seconds or "
                     "--script); to see it, run where DISPLAY or WAYLAND_DISPLAY is set.\n");
    }
    // Declared after the context, so it is destroyed first, while the context it refers to still
    // exists.
    WindowRun run(session, options, *context);
    return run.Run();
}

}  // namespace gw
