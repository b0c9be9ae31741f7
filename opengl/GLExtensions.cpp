/*
 * Holds global flags for OpenGL and window system extensions, with the function pointers that
 * belong to them. The initExtensions that takes a window gathers the extension strings and the
 * platform's lookup function and hands them to the other overload, which sets the flags by
 * searching those strings and fetches pointers where a flag they depend on came out true. Until
 * then flags are false and pointers null, so initExtensions has to run, with a GL context current,
 * before they are used.
 */
#include "opengl/GLExtensions.h"

#include "platform/Platform.h"

#include <cstring>

// Inline, so the functions below can assign these names without a qualifier.
inline namespace extensions {

#define DEFINE_EXTENSION_FLAG(name) bool name = false;
#define DEFINE_ENTRY_POINT(type, name) type name = nullptr;
GL_EXTENSION_FLAGS(DEFINE_EXTENSION_FLAG)
WINDOW_SYSTEM_EXTENSION_FLAGS(DEFINE_EXTENSION_FLAG)
ALL_ENTRY_POINTS(DEFINE_ENTRY_POINT)
#undef DEFINE_EXTENSION_FLAG
#undef DEFINE_ENTRY_POINT

bool windowSystemExtensionsFound = false;

} // namespace extensions

bool isExtensionSupported(const char *extensions, const char *name)
{
    if (extensions == nullptr)
        return false;
    const size_t length = strlen(name);
    // strstr finds an empty name right where it starts looking, so the step to found + length
    // would never move the search on.
    if (length == 0)
        return false;
    // Only the character after an occurrence decides: a name that is the
    // start of a longer one is passed over and the search goes on behind it.
    for (const char *found = strstr(extensions, name); found != nullptr;
         found = strstr(found + length, name)) {
        // Looking for GL_EXT_texture in "GL_EXT_texture3D GL_EXT_texture", the first hit is
        // followed by 3 and passed over; the second is followed by the terminator and counts.
        const char next = found[length];
        if (next == ' ' || next == '\0')
            return true;
    }
    return false;
}

void initExtensions(platform::Window *window)
{
    // Null when no context is current; isExtensionSupported then answers false for each name
    // looked up in it.
    const char *glExtensions = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    const char *windowSystemExtensions = platform::getWindowSystemExtensions(window);
    // The platform answers "" when the window system has no extension string.
    if (windowSystemExtensions != nullptr && windowSystemExtensions[0] == '\0')
        windowSystemExtensions = nullptr;
    initExtensions(glExtensions, windowSystemExtensions, platform::getProcAddress);
}

void initExtensions(const char *glExtensions, const char *windowSystemExtensions, GLProcLookup lookup)
{
    auto has = [glExtensions](const char *name) { return isExtensionSupported(glExtensions, name); };

#define FETCH(type, name) name = reinterpret_cast<type>(lookup(#name));
#define PROBE(ext) ext = has(#ext)
// The name is pasted onto ENTRY_POINTS_, so an extension probed this way needs a list macro of
// that name. If the extension is absent, its pointers keep their previous values rather than being
// reset to null.
#define PROBE_WITH_ENTRY_POINTS(ext)  \
    if ((ext = has(#ext))) {          \
        ENTRY_POINTS_##ext(FETCH)      \
    }

    PROBE(GL_ARB_depth_texture);
    PROBE(GL_ARB_fragment_program);
    PROBE(GL_ARB_fragment_shader);
    PROBE_WITH_ENTRY_POINTS(GL_ARB_framebuffer_object);
    PROBE_WITH_ENTRY_POINTS(GL_ARB_multisample);
    PROBE_WITH_ENTRY_POINTS(GL_ARB_multitexture);
    PROBE_WITH_ENTRY_POINTS(GL_ARB_occlusion_query);
    PROBE_WITH_ENTRY_POINTS(GL_ARB_shader_objects);
    PROBE(GL_ARB_shading_language_100);
    PROBE(GL_ARB_shadow);
    PROBE(GL_ARB_shadow_ambient);
    PROBE_WITH_ENTRY_POINTS(GL_ARB_texture_compression);
    PROBE(GL_ARB_texture_cube_map);
    PROBE(GL_ARB_texture_env_add);
    PROBE(GL_ARB_texture_env_combine);
    PROBE(GL_ARB_texture_env_crossbar);
    PROBE(GL_ARB_texture_env_dot3);
    PROBE(GL_ARB_texture_float);
    PROBE_WITH_ENTRY_POINTS(GL_ARB_timer_query);
    PROBE_WITH_ENTRY_POINTS(GL_ARB_transpose_matrix);
    PROBE_WITH_ENTRY_POINTS(GL_ARB_vertex_blend);
    PROBE_WITH_ENTRY_POINTS(GL_ARB_vertex_buffer_object);
    PROBE(GL_ARB_vertex_program);
    // Either program extension uses these entry points, so the fetch has to come after both flags
    // are set.
    if (GL_ARB_vertex_program || GL_ARB_fragment_program) {
        ENTRY_POINTS_GL_ARB_vertex_program(FETCH)
    }
    PROBE_WITH_ENTRY_POINTS(GL_ARB_vertex_shader);
    // Generic vertex attributes serve vertex programs and vertex shaders alike, so either flag is
    // enough.
    if (GL_ARB_vertex_program || GL_ARB_vertex_shader) {
        ENTRY_POINTS_vertex_attrib(FETCH)
    }
    PROBE_WITH_ENTRY_POINTS(GL_ATI_envmap_bumpmap);
    PROBE_WITH_ENTRY_POINTS(GL_ATI_fragment_shader);
    PROBE_WITH_ENTRY_POINTS(GL_ATI_pn_triangles);
    PROBE(GL_ATI_texture_compression_3dc);
    PROBE(GL_ATI_texture_float);
    PROBE(GL_ATI_texture_mirror_once);
    PROBE_WITH_ENTRY_POINTS(GL_ATI_vertex_streams);
    PROBE_WITH_ENTRY_POINTS(GL_EXT_blend_color);
    PROBE_WITH_ENTRY_POINTS(GL_EXT_blend_func_separate);
    PROBE(GL_EXT_blend_minmax);
    PROBE(GL_EXT_blend_subtract);
    // Both extensions select their modes through the same blend equation call.
    if (GL_EXT_blend_minmax || GL_EXT_blend_subtract) {
        ENTRY_POINTS_blend_equation(FETCH)
    }
    PROBE_WITH_ENTRY_POINTS(GL_EXT_draw_range_elements);
    PROBE_WITH_ENTRY_POINTS(GL_EXT_fog_coord);
    PROBE_WITH_ENTRY_POINTS(GL_EXT_framebuffer_blit);
    PROBE_WITH_ENTRY_POINTS(GL_EXT_framebuffer_multisample);
    PROBE_WITH_ENTRY_POINTS(GL_EXT_framebuffer_object);
    PROBE(GL_EXT_packed_depth_stencil);
    PROBE(GL_EXT_packed_pixels);
    PROBE_WITH_ENTRY_POINTS(GL_EXT_polygon_offset);
    PROBE(GL_EXT_separate_specular_color);
    PROBE(GL_EXT_stencil_wrap);
    PROBE_WITH_ENTRY_POINTS(GL_EXT_texture3D);
    PROBE(GL_EXT_texture_compression_s3tc);
    // Either name sets the one flag, since both extensions define the same clamp-to-edge value;
    // PROBE would look for the EXT name alone.
    GL_EXT_texture_edge_clamp = has("GL_SGIS_texture_edge_clamp") || has("GL_EXT_texture_edge_clamp");
    PROBE(GL_EXT_texture_filter_anisotropic);
    PROBE(GL_EXT_texture_lod_bias);
    PROBE(GL_EXT_texture_rectangle);
    PROBE(GL_HP_occlusion_test);
    PROBE(GL_NV_blend_square);
    PROBE_WITH_ENTRY_POINTS(GL_NV_occlusion_query);
    PROBE_WITH_ENTRY_POINTS(GL_NV_register_combiners);
    PROBE(GL_NV_texture_env_combine4);
    PROBE(GL_SGIS_generate_mipmap);

    // Set but not cleared here: a later call with a null string leaves an earlier true in place.
    if (windowSystemExtensions != nullptr)
        windowSystemExtensionsFound = true;
// Both strings are searched, so one of these flags can be true while windowSystemExtensionsFound
// is false.
#define PROBE_WINDOW_SYSTEM(ext) ext = isExtensionSupported(windowSystemExtensions, #ext) || has(#ext);
    WINDOW_SYSTEM_EXTENSION_FLAGS(PROBE_WINDOW_SYSTEM)

#undef FETCH
#undef PROBE
#undef PROBE_WITH_ENTRY_POINTS
#undef PROBE_WINDOW_SYSTEM
}
