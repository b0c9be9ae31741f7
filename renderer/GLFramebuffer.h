#pragma once

// Framebuffer objects through GL_ARB_framebuffer_object where the context
// has it, else through GL_EXT_framebuffer_object.
bool hasFramebufferObjects();
void bindFramebuffer(unsigned frameBuffer);
// A framebuffer object drawing into level 0 of a 2D texture, with a 24-bit
// depth renderbuffer of the same size. Gives 0 when GL cannot draw into it
// (nothing is left behind); leaves the new framebuffer bound.
unsigned createFramebuffer(unsigned texture, int width, int height, unsigned &depthBuffer);
void deleteFramebuffer(unsigned frameBuffer, unsigned depthBuffer);
void generateMipmap(unsigned target);
