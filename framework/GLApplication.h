#pragma once

#include "framework/Application.h"
#include "opengl/PixelFormat.h"

// The OpenGL layer of the application: the context on the application
// window, the framebuffer each frame is drawn into, presentation and read-back.
//
// Multisampling happens in a framebuffer object of the client size (colour,
// depth and stencil renderbuffers of the requested bits and samples), since a
// multisampled window visual of a software rasteriser may not really
// multisample. beginFrame binds it; endFrame resolves it into the window's
// back buffer and swaps. Without framebuffer objects that can multisample and
// blit, the window's own format carries the samples and frames go straight to
// the window.
class GLApplication : public Application {
public:
    // Chooses the format, creates the context, loads the extensions, makes the
    // frame's framebuffer and creates the renderer. False only when no context
    // can be made.
    bool initAPI() override;
    // Releases the renderer's resources, deletes it, the framebuffer and the context.
    bool exitAPI() override;
    // Binds the frame's framebuffer.
    void beginFrame() override;
    // Draws nothing; applications override it.
    bool drawFrame() override;
    // Resolves the frame into the window's back buffer and presents it.
    void endFrame() override;
    // Keeps the width away from the accumulation buffer's bad remainders, then
    // resizes the frame's framebuffer and sets the viewport.
    void onSize(int width, int height) override;
    // Bitmap-font text over the frame (opengl/GLApplicationText.cpp).
    void drawText(const char *str, float x, float y, float charWidth, float charHeight,
                  float r, float g, float b) override;
    // Reads the last finished frame (the size the frame really has, RGB8)
    // into image, top row first. False, with the reason on stderr, while the
    // window is larger than any framebuffer the GL can make.
    bool snapshot(Image &image) override;

    // The width onSize keeps when the window has an accumulation buffer: a
    // remainder modulo 16 below 3 becomes 3, above 13 becomes 13.
    static int correctedAccumWidth(int width);
    // The sample count tried after sampleCount is refused: two fewer, not
    // below 0 (6 tries 6, 4, 2, 0; 5 tries 5, 3, 1, 0).
    static int nextSampleCount(int sampleCount);

    // Samples per pixel of the frame's framebuffer (or the window's format); 0 for none.
    int frameSamples() const { return samples; }
    // The framebuffer object frames are drawn into; 0 when they go to the window.
    unsigned frameBufferObject() const { return frameBuffer; }

protected:
    // Allocates the framebuffer's renderbuffers at width by height with the
    // current samples; false (nothing left behind) when GL refuses them.
    bool allocateFrameBuffer(int width, int height, int sampleCount);
    // allocateFrameBuffer with sampleCount, then with fewer down to none.
    bool allocateFrameBufferFrom(int width, int height, int sampleCount);
    void releaseFrameBuffer();

    PixelFormat pixelFormat;     // as selectPixelFormat left it
    bool accumRequested = false; // the chosen format has an accumulation buffer
    bool contextCreated = false;
    // Frames are drawn into a framebuffer object. It may be missing for a
    // while (a window larger than the GL's renderbuffers); the next size
    // that fits makes it again, with the samples asked for.
    bool framesInObject = false;
    int samples = 0;
    unsigned frameBuffer = 0;
    unsigned colourBuffer = 0;
    unsigned depthStencilBuffer = 0;
    int frameWidth = 0, frameHeight = 0;
};
