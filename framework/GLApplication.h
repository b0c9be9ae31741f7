#pragma once

#include "framework/Application.h"
#include "framework/SampledBuffers.h"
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
    // Bitmap-font text over the frame (GLApplicationText.cpp).
    void drawText(const char *str, float x, float y, float charWidth, float charHeight,
                  float r, float g, float b) override;
    // Untextured lines over the frame; leaves the overlay's state applied (GLApplicationText.cpp).
    void drawLines(const float *xy, unsigned pointCount, float r, float g, float b) override;
    // The loupe when it is shown, then the framework's overlay (GLApplicationLoupe.cpp).
    void drawGUI() override;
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

    // Draws what follows, until endViewPass, as a frame of its own of width
    // by height pixels that then fills that rectangle of the frame (x, y
    // its bottom left corner): in a framebuffer of its own with the frame's
    // samples, so that its pixels are those of a window of that size (a
    // viewport at x, y rasterises a little differently, and gl_FragCoord
    // counts from the frame's corner). Frames drawn straight into the window
    // get that viewport and a scissor box instead. The viewport is the
    // pass's (GLApplicationViews.cpp).
    void beginViewPass(int x, int y, int width, int height);
    // Copies the pass into the frame; the frame is drawn into again, with its own viewport.
    void endViewPass();

    // The loupe's box: its edge in pixels (LOUPE_ZOOM times the edge of
    // the region it shows) for a frame of width by height, and its bottom
    // left corner there.
    static const int LOUPE_ZOOM = 4;
    static int loupeSize(int width, int height);
    static void loupeCorner(int width, int height, int &x, int &y);

    // Asks for sampleCount samples from now on: the frame's framebuffer is
    // made anew at once, falling back to fewer as at start-up. Where the
    // window's own format carries the samples only a new window can change
    // them: the window is then made again, through selectPixelFormat.
    void requestFrameSamples(int sampleCount);
    // The sample counts the GL gives a frame, fewest first, 0 (none) among
    // them; asked for another count it gives one of these.
    void listSampleCounts(Array<int> &counts);
    // The count asked for last (the frame may have fewer or more: frameSamples).
    int requestedSamples() const { return pixelFormat.sampleCount; }

    // Samples per pixel of the frame's framebuffer (or the window's format); 0 for none.
    int frameSamples() const { return samples; }
    // The framebuffer object frames are drawn into; 0 when they go to the window.
    unsigned frameBufferObject() const { return frameBuffer; }

protected:
    // Allocates the framebuffer's renderbuffers at width by height with the
    // current samples; false (nothing left behind) when GL refuses them.
    bool allocateFrameBuffer(int width, int height, int sampleCount);
    // allocateFrameBuffer with sampleCount, then with fewer down to none;
    // multisampling on exactly when the frame got samples.
    bool allocateFrameBufferFrom(int width, int height, int sampleCount);
    void releaseFrameBuffer();
    void releaseViewBuffers();
    // Untextured lines between pairs of points in the space of the matrices
    // GL holds, with the renderer's selection (plus no depth test, colour
    // writes only) applied.
    void drawSegments(const float *xy, unsigned pointCount, float r, float g, float b);
    // Copies the centre of the frame as drawn so far into loupeTexture and
    // shows it enlarged in the top right corner, with a cross on the centre
    // (GLApplicationLoupe.cpp).
    void drawLoupe();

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
    // The view passes' framebuffer, as large as the largest pass so far,
    // and the pass being drawn.
    SampledBuffers viewBuffers;
    int viewBufferWidth = 0, viewBufferHeight = 0, viewBufferSamples = 0;
    int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    bool viewInBuffers = false;
    // The render target the loupe shows; -1 until the loupe is first drawn.
    int loupeTexture = -1;
};
