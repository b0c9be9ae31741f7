#pragma once

#include "foundation/Array.h"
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
    // False while the client is larger than the GL's viewport can be: frames
    // drawn into such a window may take the rasteriser out of its buffers.
    bool canDrawFrame() const override;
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
    // The difference and the loupe when they are shown, the application's
    // marks on its views, then the framework's overlay (GLApplicationLoupe.cpp).
    void drawGUI() override;
    // Labels and outlines an application draws over its views, under the
    // overlay and over the difference and the loupe; the default draws none.
    virtual void drawViewMarks();
    // Reads the last finished frame (the size the frame really has, RGB8)
    // into image, top row first. False, with the reason on stderr, while the
    // window is larger than any framebuffer the GL can make or than it can draw.
    bool snapshot(Image &image) override;

    // The width onSize keeps when the window has an accumulation buffer: a
    // remainder modulo 16 below 3 becomes 3, above 13 becomes 13.
    static int correctedAccumWidth(int width);
    // The sample count tried after sampleCount is refused: two fewer, not
    // below 0 (6 tries 6, 4, 2, 0; 5 tries 5, 3, 1, 0).
    static int nextSampleCount(int sampleCount);

    // The point of the frame the views and the loupe look at, in pixels from
    // the frame's bottom left: its centre until it is moved, and always
    // inside the frame.
    void getFocus(int &x, int &y) const;
    void setFocus(int x, int y);
    void moveFocus(int dx, int dy);
    // The bottom left corner of the width by height region of the frame
    // around the focus, moved as little as keeps it inside the frame.
    void focusRegion(int width, int height, int &x, int &y) const;
    // The cursor, released, moves the focus.
    void onMouseMove(int x, int y) override;

    // Draws what follows, until endViewPass, as the region (regionX,
    // regionY, width, height) of a whole frame, which then fills the
    // rectangle of the frame at x, y (bottom left corners): a view. The
    // region is drawn where it stands in the frame, scissored to it, into a
    // framebuffer of the frame's size and samples, so that its pixels are
    // those the single frame has there (2 by 2 quads, derivatives and mip
    // levels, gl_FragCoord); the viewport is the whole frame's. Frames drawn
    // straight into the window get the viewport moved by the difference and
    // a scissor box on the rectangle instead (GLApplicationViews.cpp).
    void beginViewPass(int x, int y, int width, int height, int regionX, int regionY);
    // Copies the region into the frame; the frame is drawn into again.
    void endViewPass();

    // Where a view of the last frame stands and which region of the whole
    // frame it shows, as beginViewPass was given them.
    struct ViewPlacement {
        int x, y, width, height;
        int regionX, regionY;
    };
    // The views drawn since beginFrame; none for a single view.
    const Array<ViewPlacement> &viewPlacements() const { return placements; }

    // The loupe's box: its edge in pixels (LOUPE_ZOOM times the edge of
    // the spot it shows) for a view of width by height, and its bottom
    // left corner there: the top right corner, or the top left when the
    // spot at (spotX, spotY) would lie under the box (all in the view's pixels).
    static const int LOUPE_ZOOM = 4;
    static int loupeSize(int width, int height);
    static void loupeCorner(int width, int height, int spotX, int spotY, int &x, int &y);
    // The bottom left corner of the spot the loupe enlarges in a view
    // (frame pixels): the square of loupeSize / LOUPE_ZOOM around the focus,
    // kept inside the view's region.
    void loupeSpot(const ViewPlacement &view, int &x, int &y) const;

    // Shown for this run only: in place of the frame, how much each pixel
    // changed since the frame before, the mean change of its channels
    // DIFFERENCE_GAIN times amplified, as grey (GLApplicationDifference.cpp).
    bool differenceVisible = false;
    static const int DIFFERENCE_GAIN = 4;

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
    // Sets oversized for a client of width by height, saying so on stderr
    // when the client has just become larger than the GL can draw.
    void noteOversized(int width, int height);
    void releaseViewBuffers();
    // Untextured lines between pairs of points in the space of the matrices
    // GL holds, with the renderer's selection (plus no depth test, colour
    // writes only) applied.
    void drawSegments(const float *xy, unsigned pointCount, float r, float g, float b);
    // Resolves the frame as drawn so far into loupeTexture and shows each
    // view's spot enlarged in its box, with a cross on the focus
    // (GLApplicationLoupe.cpp).
    void drawLoupe();
    // Replaces the frame as drawn so far by its difference from the last
    // one drawn this way (black the first time, and after a resize).
    void drawDifference();
    // A render target of the frame's size in *texture, made anew when the
    // frame's size changed; false when none can be made.
    bool frameSizedTarget(int &texture);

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
    // The largest viewport the GL takes, and whether the client is larger
    // (then nothing is drawn until it shrinks).
    int maxViewportWidth = 0, maxViewportHeight = 0;
    bool oversized = false;
    // The view passes' framebuffer, of the frame's size and samples, and
    // the pass being drawn.
    SampledBuffers viewBuffers;
    int viewBufferWidth = 0, viewBufferHeight = 0, viewBufferSamples = 0;
    ViewPlacement view = {};
    bool viewInBuffers = false;
    Array<ViewPlacement> placements;
    // The focus as set, kept inside the frame when read; the centre until then.
    bool focusSet = false;
    int focusX = 0, focusY = 0;
    // The frame resolved for the loupe; -1 until the loupe is first drawn.
    int loupeTexture = -1;
    // The frame as resolved for the difference, and the one before; the
    // shader that takes the one from the other.
    int differenceTextures[2] = {-1, -1};
    int differenceShader = -1;
    bool differenceHasBefore = false;
};
