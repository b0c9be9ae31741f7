#include "framework/Application.h"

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
        setCameraPosition(position + (frameTime * speed) * d);
    }
    if (demoRecording) recordDemoFrame();
}
