#pragma once

// A framebuffer object drawing into multisampled colour and depth-stencil
// renderbuffers; 0 for what it does not have.
struct SampledBuffers {
    unsigned frameBuffer = 0;
    unsigned colour = 0;
    unsigned depthStencil = 0;
};
