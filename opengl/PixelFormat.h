#pragma once

// The framebuffer the application asks for: bit depths and samples per pixel.
// GLApplication::initAPI fills one with these defaults and hands it to
// selectPixelFormat before anything is allocated.
struct PixelFormat {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;   // destination alpha
    int depthBits = 24;
    int stencilBits = 0;
    int accumBits = 0;   // all four accumulation channels together
    int sampleCount = 0; // 0 asks for no multisampling
};
