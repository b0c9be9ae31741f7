// The cost of a frame through the application's framebuffer: clear, one
// triangle, resolve into the window and swap, at 800 by 600, for a 4-sample
// framebuffer against a single-sampled one.
#include "framework/GLApplication.h"
#include "opengl/GLExtensions.h"
#include "platform/Platform.h"
#include "tests/support/LeakCheck.h"

#include <benchmark/benchmark.h>

Application *app = nullptr;

namespace {

class BenchApp : public GLApplication {
public:
    explicit BenchApp(int samples) : requested(samples) {}
    // Passes the benchmark's argument on as the wanted sample count; the count in use may turn out
    // lower.
    void selectPixelFormat(PixelFormat &format) override { format.sampleCount = requested; }

private:
    int requested;
};

// The benchmark library may call this several times for one argument while it settles the
// iteration count, so each call builds and removes its own window and application.
void frame(benchmark::State &state)
{
    useOffscreenVideo();
    if (!platform::init()) {
        state.SkipWithError(platform::lastError());
        return;
    }
    platform::Window *window = platform::createWindow(0, 0, 800, 600, false, "frame benchmark");
    BenchApp *application = new BenchApp(int(state.range(0)));
    application->hwnd = window;
    platform::getDrawableSize(window, clientWidth, clientHeight);
    application->onSize(clientWidth, clientHeight);
    // Either failure skips the measurement but still runs the cleanup below.
    if (window == nullptr || !application->initAPI()) {
        state.SkipWithError("no GL context");
    } else {
        for (auto _ : state) {
            application->beginFrame();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glBegin(GL_TRIANGLES);
            glVertex2f(-1, -1);
            glVertex2f(1, -1);
            glVertex2f(-0.6f, 1);
            glEnd();
            application->endFrame();
        }
        // Lets GL finish the queued work before the context goes; it stands after the loop and so
        // outside the measured time.
        glFinish();
        state.counters["samples"] = application->frameSamples();
        application->exitAPI();
    }
    delete application;
    if (window != nullptr)
        platform::destroyWindow(window);
    platform::quit();
}

// Wall time is reported because CPU time would leave out waiting for the GPU or the swap.
BENCHMARK(frame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
