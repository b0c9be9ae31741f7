#include "framework/Application.h"

#include <cfloat>

namespace {

// One axis of a step that left the float range, taken in double and stopped
// at the largest float of its sign; true when it stopped there this time.
bool stepToEdge(float &axis, double step)
{
    double to = double(axis) + step;
    if (to >= -FLT_MAX && to <= FLT_MAX) {
        axis = float(to);
        return false;
    }
    bool arrived = axis != FLT_MAX && axis != -FLT_MAX;
    axis = to > 0 ? FLT_MAX : -FLT_MAX;
    return arrived;
}

bool isFinite(const vec3 &v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Moves the camera along the axes of the previous frame's view matrix by the
// keys held, at speed units per second, or follows a demo being played.
void Application::controls()
{
    if (demoPlaying) {
        playDemoFrame();
    } else {
        const float *m = modelview.m;
        vec3 side{m[0], m[1], m[2]};
        vec3 up{m[4], m[5], m[6]};
        vec3 view{m[8], m[9], m[10]};
        vec3 d{0, 0, 0};
        if (keys[keyLeft & 0xFFFF]) d -= side;
        if (keys[keyRight & 0xFFFF]) d += side;
        if (keys[keyBackward & 0xFFFF]) d -= view;
        if (keys[keyForward & 0xFFFF]) d += view;
        if (keys[keyDown & 0xFFFF]) d -= up;
        if (keys[keyUp & 0xFFFF]) d += up;
        // Held, the reset key keeps the camera at the reset pose; movement
        // this frame starts from there.
        if (keys[keyResetCamera & 0xFFFF]) resetCamera();
        float lengthSquared = dot(d, d);
        // Diagonal movement is as fast as straight movement.
        if (lengthSquared != 0) d *= 1.0f / sqrtf(lengthSquared);
        vec3 to = position + (frameTime * speed) * d;
        if (!isFinite(to)) {
            // A camera at infinity draws nothing and records a path that
            // cannot be played: it stops at the edge of the float range.
            to = position;
            double step = double(frameTime) * double(speed);
            bool arrived = stepToEdge(to.x, step * d.x);
            arrived = stepToEdge(to.y, step * d.y) || arrived;
            arrived = stepToEdge(to.z, step * d.z) || arrived;
            if (arrived) printToConsole("The camera stops at the edge of the float range");
        }
        setCameraPosition(to);
    }
    if (demoRecording) recordDemoFrame();
}
