/*
 * Measures frames and their passes on the CPU and GPU and turns the figures into text. GPU times
 * arrive late, so each frame keeps its queries in one slot of a ring, and EndFrame reads older
 * slots once their results are in. A frame's wall and CPU time are known only when the next one
 * begins or Average is called, so a slot is collected after that. Collect then adds the whole
 * frame to the running total that Average divides.
 */
#include "platform/render/frame_profile.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/render/gl_object.h"

namespace gw {
namespace {

constexpr GLuint64 kImplausibleNanos = 1'000'000'000;

// One tally for the process, because CountDraw knows no profiler. BeginFrame clears it, so draws
// issued between frames are not counted.
struct Tally {
    double drawCalls = 0;
    double triangles = 0;
};
Tally gTally;

std::int64_t WallNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Sums the CPU time of all threads, so a frame's cpuMs can exceed its wallMs.
std::int64_t CpuNanos() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::string Format(const char* pattern, auto... values) {
    char line[128];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

}  // namespace

const char* RenderPassName(RenderPass pass) {
    switch (pass) {
        case RenderPass::Shadow:
            return "shadow";
        case RenderPass::Opaque:
            return "opaque";
        case RenderPass::Sky:
            return "sky";
        case RenderPass::Transparent:
            return "transparent";
        case RenderPass::Effects:
            return "bloom and sun shafts";
        case RenderPass::Output:
            return "final copy";
        case RenderPass::Ui:
            return "UI";
    }
    return "?";
}

FrameProfile& FrameProfile::operator+=(const FrameProfile& other) {
    wallMs += other.wallMs;
    cpuMs += other.cpuMs;
    for (int i = 0; i < kRenderPassCount; ++i) {
        passCpuMs[i] += other.passCpuMs[i];
        passGpuMs[i] += other.passGpuMs[i];
    }
    views += other.views;
    drawCalls += other.drawCalls;
    triangles += other.triangles;
    return *this;
}

FrameProfile& FrameProfile::operator/=(double count) {
    // With nothing counted the sums stay as they are, so Average gives zeros before the first
    // frame instead of dividing by 0.
    if (count <= 0) return *this;
    wallMs /= count;
    cpuMs /= count;
    for (int i = 0; i < kRenderPassCount; ++i) {
        passCpuMs[i] /= count;
        passGpuMs[i] /= count;
    }
    views /= count;
    drawCalls /= count;
    triangles /= count;
    return *this;
}

std::vector<std::string> DescribeProfile(const FrameProfile& p) {
    std::vector<std::string> lines;
    lines.push_back(Format("frame %.2f ms (%.1f fps), CPU %.2f ms", p.wallMs,
                           p.wallMs > 0 ? 1000.0 / p.wallMs : 0.0, p.cpuMs));
    lines.push_back(
        Format("%.0f views, %.0f draw calls, %.0f triangles", p.views, p.drawCalls, p.triangles));
    for (int i = 0; i < kRenderPassCount; ++i) {
        // Passes that took no time on either side are left out of the report.
        if (p.passCpuMs[i] <= 0 && p.passGpuMs[i] <= 0) continue;
        lines.push_back(Format("%s: GPU %.2f ms, CPU %.2f ms",
                               RenderPassName(static_cast<RenderPass>(i)), p.passGpuMs[i],
                               p.passCpuMs[i]));
    }
    return lines;
}

void CountDraw(GLsizei vertices) {
    gTally.drawCalls += 1;
    // Counts vertices as a plain triangle list: 36 vertices make 12 triangles.
    gTally.triangles += vertices / 3;
}

FrameProfiler::FrameProfiler() {
    // Core since GL 3.3, the version the renderer asks for; some drivers still leave it out.
    timerQueries_ = glGenQueries && glBeginQuery && glEndQuery && glGetQueryObjectui64v;
}

FrameProfiler::~FrameProfiler() {
    if (CurrentGlEpoch() == 0 || !timerQueries_) return;
    for (Slot& slot : slots_) {
        // Query names live either in a slot or among the spares; gathering them lets one call
        // delete them all.
        for (const Query& query : slot.queries) spareQueries_.push_back(query.name);
    }
    if (!spareQueries_.empty()) {
        glDeleteQueries(static_cast<GLsizei>(spareQueries_.size()), spareQueries_.data());
    }
}

void FrameProfiler::BeginFrame() {
    if (frameOpen_) EndFrame();
    const std::int64_t wall = WallNanos();
    const std::int64_t cpu = CpuNanos();
    // The frame before ends where this one starts, so its swap and its logic count too.
    CloseLastFrame(wall, cpu);
    Slot& slot = slots_[current_];
    // The ring has come round to a frame whose GPU times were not in at the last EndFrame. Its
    // slot is needed now, so this waits for the GPU.
    if (slot.pending) Collect(slot, true);
    slot.profile = {};
    frameStartWall_ = wall;
    frameStartCpu_ = cpu;
    gTally = {};
    frameOpen_ = true;
}

void FrameProfiler::EndFrame() {
    if (!frameOpen_) return;
    // A pass left open would otherwise keep its query running into the next frame, and its result
    // would never become available.
    if (queryActive_) {
        glEndQuery(GL_TIME_ELAPSED);
        queryActive_ = false;
    }
    Slot& slot = slots_[current_];
    slot.profile.drawCalls = gTally.drawCalls;
    slot.profile.triangles = gTally.triangles;
    slot.pending = true;
    frameOpen_ = false;
    // Older frames whose times are in are read now; this one's come later.
    for (int age = kSlots - 1; age >= 1; --age) {
        Slot& older = slots_[(current_ + kSlots - age) % kSlots];
        if (older.pending) Collect(older, false);
    }
    current_ = (current_ + 1) % kSlots;
}

void FrameProfiler::Begin(RenderPass pass) {
    passStart_[static_cast<int>(pass)] = WallNanos();
    // GL allows one GL_TIME_ELAPSED query at a time, so a pass begun inside another gets only a
    // CPU time, and its GPU work counts towards the outer pass.
    if (!timerQueries_ || !frameOpen_ || queryActive_) return;
    GLuint name = 0;
    if (spareQueries_.empty()) {
        glGenQueries(1, &name);
    } else {
        name = spareQueries_.back();
        spareQueries_.pop_back();
    }
    glBeginQuery(GL_TIME_ELAPSED, name);
    slots_[current_].queries.push_back({pass, name});
    queryActive_ = true;
}

void FrameProfiler::End(RenderPass pass) {
    const int i = static_cast<int>(pass);
    // Adds up, since a pass can run several times in a frame, once per view for instance. The time
    // is elapsed time on the steady clock, so it includes any waiting inside the pass.
    slots_[current_].profile.passCpuMs[i] +=
        static_cast<double>(WallNanos() - passStart_[i]) * 1e-6;
    std::vector<Query>& queries = slots_[current_].queries;
    // The pass must match, so that the end of an inner pass does not close the outer pass's query.
    if (queryActive_ && !queries.empty() && queries.back().pass == pass) {
        glEndQuery(GL_TIME_ELAPSED);
        queryActive_ = false;
    }
}

void FrameProfiler::Collect(Slot& slot, bool wait) {
    // Either all of the frame's results are in or none is read, so a frame enters the total once
    // and whole. A frame without queries passes straight through.
    if (!wait) {
        for (const Query& query : slot.queries) {
            GLuint64 available = 0;
            glGetQueryObjectui64v(query.name, GL_QUERY_RESULT_AVAILABLE, &available);
            if (!available) return;
        }
    }
    for (const Query& query : slot.queries) {
        GLuint64 nanos = 0;
        glGetQueryObjectui64v(query.name, GL_QUERY_RESULT, &nanos);
        // Software GL answers a query around a pass that issued nothing with a stale clock
        // reading; no pass of a drawn frame takes a second.
        if (nanos >= kImplausibleNanos) nanos = 0;
        slot.profile.passGpuMs[static_cast<int>(query.pass)] += static_cast<double>(nanos) * 1e-6;
        spareQueries_.push_back(query.name);
    }
    slot.queries.clear();
    slot.pending = false;
    latest_ = slot.profile;
    total_ += slot.profile;
    ++counted_;
}

void FrameProfiler::CloseLastFrame(std::int64_t wall, std::int64_t cpu) {
    // Zero marks that no frame is waiting to be closed: at the start, and after Average.
    if (frameStartWall_ == 0) return;
    // EndFrame has already moved current_ on, so the last frame is one slot back.
    FrameProfile& last = slots_[(current_ + kSlots - 1) % kSlots].profile;
    last.wallMs = static_cast<double>(wall - frameStartWall_) * 1e-6;
    last.cpuMs = static_cast<double>(cpu - frameStartCpu_) * 1e-6;
}

FrameProfile FrameProfiler::Average() {
    if (frameOpen_) EndFrame();
    CloseLastFrame(WallNanos(), CpuNanos());
    // Keeps the time between this call and the next BeginFrame from being charged to a frame
    // already collected.
    frameStartWall_ = 0;
    // Starts at current_ itself, the oldest slot, and ends at the newest, so latest_ is left
    // holding the last frame. The total is not cleared: a later call averages over all frames
    // since the profiler was made.
    for (int age = kSlots; age >= 1; --age) {
        Slot& slot = slots_[(current_ + kSlots - age) % kSlots];
        if (slot.pending) Collect(slot, true);
    }
    FrameProfile mean = total_;
    mean /= counted_;
    return mean;
}

}  // namespace gw
