#pragma once
// Where a frame's time goes, pass by pass. Each pass is timed twice: on the CPU (the time
// spent issuing its GL calls) and on the GPU with timer queries, whose answers arrive a few
// frames later; a driver without timer queries leaves the GPU column at zero. Draw calls
// and triangles are counted as they are issued.
//
//   profiler.BeginFrame();                       // the render service, once a frame
//   { PassScope s(profiler, RenderPass::Opaque); /* draw */ }
//   profiler.EndFrame();                         // before the buffers are swapped
//   Log::Info(DescribeProfile(profiler.Average()));

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <GL/glew.h>

namespace gw {

enum class RenderPass {
    Shadow,
    Opaque,
    Sky,
    Transparent,
    Effects,  // bloom and sun shafts, worked out together
    Output,   // tone mapping, anti-aliasing and the copy to the window
    Ui,
};
inline constexpr int kRenderPassCount = 7;
const char* RenderPassName(RenderPass pass);

struct FrameProfile {
    double wallMs = 0;  // from the start of this frame's drawing to the next one's
    double cpuMs = 0;   // the process's CPU time over the same span, all threads
    std::array<double, kRenderPassCount> passCpuMs{};
    std::array<double, kRenderPassCount> passGpuMs{};
    double views = 0;  // pictures drawn: the window's camera, reflections, render textures
    double drawCalls = 0;
    double triangles = 0;

    FrameProfile& operator+=(const FrameProfile& other);
    FrameProfile& operator/=(double count);
};

// Lines for an overlay or the log: frame time and rate, draw calls and triangles, then one
// line a pass that took any time.
std::vector<std::string> DescribeProfile(const FrameProfile& profile);

// Every draw call of the renderer counts itself here (GL is used from one thread).
void CountDraw(GLsizei vertices);

class FrameProfiler {
  public:
    FrameProfiler();
    ~FrameProfiler();
    FrameProfiler(const FrameProfiler&) = delete;
    FrameProfiler& operator=(const FrameProfiler&) = delete;

    // Starts a frame, ending the one before if nobody did.
    void BeginFrame();
    void EndFrame();
    void CountView() { ++slots_[current_].profile.views; }
    void Begin(RenderPass pass);
    void End(RenderPass pass);

    // The newest frame whose GPU times have all arrived.
    const FrameProfile& latest() const { return latest_; }
    // Waits for every frame still in flight, then the mean over all frames finished so far.
    FrameProfile Average();
    int framesCounted() const { return counted_; }

  private:
    struct Query {
        RenderPass pass;
        GLuint name;
    };
    struct Slot {
        FrameProfile profile;
        std::vector<Query> queries;
        bool pending = false;
    };
    void Collect(Slot& slot, bool wait);
    // Ends the last frame begun at (wall, cpu): its times run up to the next start.
    void CloseLastFrame(std::int64_t wall, std::int64_t cpu);

    static constexpr int kSlots = 4;  // frames in flight before their times are read
    std::array<Slot, kSlots> slots_;
    std::vector<GLuint> spareQueries_;
    int current_ = 0;
    bool frameOpen_ = false;
    bool timerQueries_ = false;
    bool queryActive_ = false;
    std::array<std::int64_t, kRenderPassCount> passStart_{};
    std::int64_t frameStartWall_ = 0;
    std::int64_t frameStartCpu_ = 0;
    FrameProfile latest_;
    FrameProfile total_;
    int counted_ = 0;
};

// Times one pass for the length of a scope.
class PassScope {
  public:
    PassScope(FrameProfiler& profiler, RenderPass pass) : profiler_(profiler), pass_(pass) {
        profiler_.Begin(pass_);
    }
    ~PassScope() { profiler_.End(pass_); }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

  private:
    FrameProfiler& profiler_;
    RenderPass pass_;
};

}  // namespace gw
