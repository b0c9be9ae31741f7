// The OpenGL extensions the current context offers: one flag per extension and
// one function pointer per entry point, each bearing the extension's or entry
// point's own name, as every GL caller in the program uses them.
//
// Include this header instead of <GL/gl.h>: it takes the GL and glext types
// from the system headers and turns the extension names that glext.h defines
// as macros back into plain identifiers for the flags.
#pragma once

// <GL/gl.h> declares the ARB multitexture entry points as functions; the
// program calls them through the pointers below, so their prototypes are
// parked under other names while the header is read.
#define glActiveTextureARB glActiveTextureARB_prototype
// Each rename turns a prototype read from <GL/gl.h> into one ending in _prototype. Without it, an
// unqualified glClientActiveTextureARB would match both the global function and the pointer in the
// inline namespace below, and a call would be ambiguous. The #undef after the includes matters as
// much: a macro left defined would also rewrite the pointer's name and the callers' uses of it.
#define glClientActiveTextureARB glClientActiveTextureARB_prototype
#define glMultiTexCoord1fARB glMultiTexCoord1fARB_prototype
// The preprocessor replaces whole identifiers, so the rename of glMultiTexCoord1fARB leaves
// glMultiTexCoord1fvARB alone and the fv form needs its own line.
#define glMultiTexCoord1fvARB glMultiTexCoord1fvARB_prototype
#define glMultiTexCoord2fARB glMultiTexCoord2fARB_prototype
#define glMultiTexCoord2fvARB glMultiTexCoord2fvARB_prototype
// Macro names are case-sensitive, so the pointer type PFNGLMULTITEXCOORD3FARBPROC, spelled in
// capitals, is not touched by the rename and can still be used in the lists below.
#define glMultiTexCoord3fARB glMultiTexCoord3fARB_prototype
#define glMultiTexCoord3fvARB glMultiTexCoord3fvARB_prototype
#define glMultiTexCoord4fARB glMultiTexCoord4fARB_prototype
// The renames cover the same names as ENTRY_POINTS_GL_ARB_multitexture. The d, i and s forms of
// glMultiTexCoord have none, since no pointer below bears their names; a pointer added for one of
// them needs a #define here and an #undef after the includes.
#define glMultiTexCoord4fvARB glMultiTexCoord4fvARB_prototype
#include <GL/gl.h>
#include <GL/glext.h>
#undef glActiveTextureARB
#undef glClientActiveTextureARB
#undef glMultiTexCoord1fARB
#undef glMultiTexCoord1fvARB
#undef glMultiTexCoord2fARB
#undef glMultiTexCoord2fvARB
#undef glMultiTexCoord3fARB
#undef glMultiTexCoord3fvARB
#undef glMultiTexCoord4fARB
#undef glMultiTexCoord4fvARB
#undef GL_ARB_depth_texture
#undef GL_ARB_fragment_program
#undef GL_ARB_fragment_shader
#undef GL_ARB_framebuffer_object
#undef GL_ARB_multisample
#undef GL_ARB_multitexture
#undef GL_ARB_occlusion_query
#undef GL_ARB_shader_objects
#undef GL_ARB_shading_language_100
#undef GL_ARB_shadow
#undef GL_ARB_shadow_ambient
#undef GL_ARB_texture_compression
#undef GL_ARB_texture_cube_map
#undef GL_ARB_texture_env_add
#undef GL_ARB_texture_env_combine
#undef GL_ARB_texture_env_crossbar
#undef GL_ARB_texture_env_dot3
#undef GL_ARB_texture_float
#undef GL_ARB_timer_query
#undef GL_ARB_transpose_matrix
#undef GL_ARB_vertex_blend
#undef GL_ARB_vertex_buffer_object
#undef GL_ARB_vertex_program
#undef GL_ARB_vertex_shader
#undef GL_ATI_envmap_bumpmap
#undef GL_ATI_fragment_shader
#undef GL_ATI_pn_triangles
#undef GL_ATI_texture_compression_3dc
#undef GL_ATI_texture_float
#undef GL_ATI_texture_mirror_once
#undef GL_ATI_vertex_streams
#undef GL_EXT_blend_color
#undef GL_EXT_blend_func_separate
#undef GL_EXT_blend_minmax
#undef GL_EXT_blend_subtract
#undef GL_EXT_draw_range_elements
#undef GL_EXT_fog_coord
#undef GL_EXT_framebuffer_blit
#undef GL_EXT_framebuffer_multisample
#undef GL_EXT_framebuffer_object
#undef GL_EXT_packed_depth_stencil
#undef GL_EXT_packed_pixels
#undef GL_EXT_polygon_offset
#undef GL_EXT_separate_specular_color
#undef GL_EXT_stencil_wrap
#undef GL_EXT_texture3D
#undef GL_EXT_texture_compression_s3tc
#undef GL_EXT_texture_edge_clamp
#undef GL_EXT_texture_filter_anisotropic
#undef GL_EXT_texture_lod_bias
#undef GL_EXT_texture_rectangle
#undef GL_HP_occlusion_test
#undef GL_NV_blend_square
#undef GL_NV_occlusion_query
#undef GL_NV_register_combiners
#undef GL_NV_texture_env_combine4
#undef GL_SGIS_generate_mipmap
#undef GL_SGIS_texture_edge_clamp

// GL extensions, in the order they are probed (alphabetical). The flag
// GL_EXT_texture_edge_clamp is also set by GL_SGIS_texture_edge_clamp.
#define GL_EXTENSION_FLAGS(X) \
    X(GL_ARB_depth_texture) \
    X(GL_ARB_fragment_program) \
    X(GL_ARB_fragment_shader) \
    X(GL_ARB_framebuffer_object) \
    X(GL_ARB_multisample) \
    X(GL_ARB_multitexture) \
    X(GL_ARB_occlusion_query) \
    X(GL_ARB_shader_objects) \
    X(GL_ARB_shading_language_100) \
    X(GL_ARB_shadow) \
    X(GL_ARB_shadow_ambient) \
    X(GL_ARB_texture_compression) \
    X(GL_ARB_texture_cube_map) \
    X(GL_ARB_texture_env_add) \
    X(GL_ARB_texture_env_combine) \
    X(GL_ARB_texture_env_crossbar) \
    X(GL_ARB_texture_env_dot3) \
    X(GL_ARB_texture_float) \
    X(GL_ARB_timer_query) \
    X(GL_ARB_transpose_matrix) \
    X(GL_ARB_vertex_blend) \
    X(GL_ARB_vertex_buffer_object) \
    X(GL_ARB_vertex_program) \
    X(GL_ARB_vertex_shader) \
    X(GL_ATI_envmap_bumpmap) \
    X(GL_ATI_fragment_shader) \
    X(GL_ATI_pn_triangles) \
    X(GL_ATI_texture_compression_3dc) \
    X(GL_ATI_texture_float) \
    X(GL_ATI_texture_mirror_once) \
    X(GL_ATI_vertex_streams) \
    X(GL_EXT_blend_color) \
    X(GL_EXT_blend_func_separate) \
    X(GL_EXT_blend_minmax) \
    X(GL_EXT_blend_subtract) \
    X(GL_EXT_draw_range_elements) \
    X(GL_EXT_fog_coord) \
    X(GL_EXT_framebuffer_blit) \
    X(GL_EXT_framebuffer_multisample) \
    X(GL_EXT_framebuffer_object) \
    X(GL_EXT_packed_depth_stencil) \
    X(GL_EXT_packed_pixels) \
    X(GL_EXT_polygon_offset) \
    X(GL_EXT_separate_specular_color) \
    X(GL_EXT_stencil_wrap) \
    X(GL_EXT_texture3D) \
    X(GL_EXT_texture_compression_s3tc) \
    X(GL_EXT_texture_edge_clamp) \
    X(GL_EXT_texture_filter_anisotropic) \
    X(GL_EXT_texture_lod_bias) \
    X(GL_EXT_texture_rectangle) \
    X(GL_HP_occlusion_test) \
    X(GL_NV_blend_square) \
    X(GL_NV_occlusion_query) \
    X(GL_NV_register_combiners) \
    X(GL_NV_texture_env_combine4) \
    X(GL_SGIS_generate_mipmap)

// Extensions of the window system the context runs on (WGL on Windows, GLX
// on X11, EGL elsewhere). Each is looked for in the window system's
// extension string and then in the GL extension string. Only the flags are
// kept: the pixel format and the swap interval are asked of the platform layer.
#define WINDOW_SYSTEM_EXTENSION_FLAGS(X) \
    X(GLX_ARB_create_context) \
    X(GLX_ARB_create_context_profile) \
    X(GLX_ARB_fbconfig_float) \
    X(GLX_ARB_get_proc_address) \
    X(GLX_ARB_multisample) \
    X(GLX_EXT_swap_control) \
    X(GLX_EXT_texture_from_pixmap) \
    X(GLX_MESA_swap_control) \
    X(GLX_SGIX_fbconfig) \
    X(GLX_SGIX_pbuffer) \
    X(GLX_SGI_make_current_read) \
    X(GLX_SGI_swap_control) \
    X(EGL_EXT_pixel_format_float) \
    X(EGL_KHR_create_context) \
    X(EGL_KHR_gl_texture_2D_image) \
    X(EGL_KHR_surfaceless_context) \
    X(WGL_ARB_create_context) \
    X(WGL_ARB_create_context_profile) \
    X(WGL_ARB_extensions_string) \
    X(WGL_ARB_make_current_read) \
    X(WGL_ARB_multisample) \
    X(WGL_ARB_pbuffer) \
    X(WGL_ARB_pixel_format) \
    X(WGL_ARB_pixel_format_float) \
    X(WGL_ARB_render_texture) \
    X(WGL_EXT_swap_control)

// Entry points by the extension that brings them, in the order they are
// fetched. Two groups are shared: vertex_attrib is fetched when
// GL_ARB_vertex_program or GL_ARB_vertex_shader was found, blend_equation when
// GL_EXT_blend_minmax or GL_EXT_blend_subtract was found; the program entry
// points of GL_ARB_vertex_program also come with GL_ARB_fragment_program.
#define ENTRY_POINTS_GL_ARB_framebuffer_object(X) \
    X(PFNGLISRENDERBUFFERPROC, glIsRenderbuffer) \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer) \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers) \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers) \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage) \
    X(PFNGLGETRENDERBUFFERPARAMETERIVPROC, glGetRenderbufferParameteriv) \
    X(PFNGLISFRAMEBUFFERPROC, glIsFramebuffer) \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer) \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers) \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus) \
    X(PFNGLFRAMEBUFFERTEXTURE1DPROC, glFramebufferTexture1D) \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D) \
    X(PFNGLFRAMEBUFFERTEXTURE3DPROC, glFramebufferTexture3D) \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer) \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, glGetFramebufferAttachmentParameteriv) \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap) \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer) \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
    X(PFNGLFRAMEBUFFERTEXTURELAYERPROC, glFramebufferTextureLayer)

// Multisampling itself is switched with glEnable, so coverage is the one call that needs a
// pointer. The flag GL_ARB_multisample is separate from GLX_ARB_multisample and
// WGL_ARB_multisample, which concern the choice of pixel format and bring no pointers here.
#define ENTRY_POINTS_GL_ARB_multisample(X) \
    X(PFNGLSAMPLECOVERAGEARBPROC, glSampleCoverageARB)

// These names must stay in step with the renames at the top of the header. The two selectors are
// independent: glActiveTextureARB picks the unit for texture state and glClientActiveTextureARB
// the unit for texture coordinate arrays, so code that sets up both for one unit has to call both.
#define ENTRY_POINTS_GL_ARB_multitexture(X) \
    X(PFNGLACTIVETEXTUREARBPROC, glActiveTextureARB) \
    X(PFNGLCLIENTACTIVETEXTUREARBPROC, glClientActiveTextureARB) \
    X(PFNGLMULTITEXCOORD1FARBPROC, glMultiTexCoord1fARB) \
    X(PFNGLMULTITEXCOORD1FVARBPROC, glMultiTexCoord1fvARB) \
    X(PFNGLMULTITEXCOORD2FARBPROC, glMultiTexCoord2fARB) \
    X(PFNGLMULTITEXCOORD2FVARBPROC, glMultiTexCoord2fvARB) \
    X(PFNGLMULTITEXCOORD3FARBPROC, glMultiTexCoord3fARB) \
    X(PFNGLMULTITEXCOORD3FVARBPROC, glMultiTexCoord3fvARB) \
    X(PFNGLMULTITEXCOORD4FARBPROC, glMultiTexCoord4fARB) \
    X(PFNGLMULTITEXCOORD4FVARBPROC, glMultiTexCoord4fvARB)

// These pointers are separate from the unsuffixed query calls in ENTRY_POINTS_GL_ARB_timer_query:
// finding one extension does not fill the pointers of the other. The result getters here are 32
// bits wide, which suits sample counts; the 64-bit getters come with the timer group.
#define ENTRY_POINTS_GL_ARB_occlusion_query(X) \
    X(PFNGLGENQUERIESARBPROC, glGenQueriesARB) \
    X(PFNGLDELETEQUERIESARBPROC, glDeleteQueriesARB) \
    X(PFNGLISQUERYARBPROC, glIsQueryARB) \
    X(PFNGLBEGINQUERYARBPROC, glBeginQueryARB) \
    X(PFNGLENDQUERYARBPROC, glEndQueryARB) \
    X(PFNGLGETQUERYIVARBPROC, glGetQueryivARB) \
    X(PFNGLGETQUERYOBJECTIVARBPROC, glGetQueryObjectivARB) \
    X(PFNGLGETQUERYOBJECTUIVARBPROC, glGetQueryObjectuivARB)

// Shaders and programs share the handle type GLhandleARB, which is why a single glDeleteObjectARB,
// glGetInfoLogARB and glGetObjectParameterivARB serve both. The usual order is create, source,
// compile, attach, link, use. Uniform locations are known only after a successful link, and the
// glUniform calls act on the program in use, so glUseProgramObjectARB has to come before them.
// Attribute locations belong to ENTRY_POINTS_GL_ARB_vertex_shader.
#define ENTRY_POINTS_GL_ARB_shader_objects(X) \
    X(PFNGLDELETEOBJECTARBPROC, glDeleteObjectARB) \
    X(PFNGLGETHANDLEARBPROC, glGetHandleARB) \
    X(PFNGLDETACHOBJECTARBPROC, glDetachObjectARB) \
    X(PFNGLCREATESHADEROBJECTARBPROC, glCreateShaderObjectARB) \
    X(PFNGLSHADERSOURCEARBPROC, glShaderSourceARB) \
    X(PFNGLCOMPILESHADERARBPROC, glCompileShaderARB) \
    X(PFNGLCREATEPROGRAMOBJECTARBPROC, glCreateProgramObjectARB) \
    X(PFNGLATTACHOBJECTARBPROC, glAttachObjectARB) \
    X(PFNGLLINKPROGRAMARBPROC, glLinkProgramARB) \
    X(PFNGLUSEPROGRAMOBJECTARBPROC, glUseProgramObjectARB) \
    X(PFNGLVALIDATEPROGRAMARBPROC, glValidateProgramARB) \
    X(PFNGLUNIFORM1FARBPROC, glUniform1fARB) \
    X(PFNGLUNIFORM2FARBPROC, glUniform2fARB) \
    X(PFNGLUNIFORM3FARBPROC, glUniform3fARB) \
    X(PFNGLUNIFORM4FARBPROC, glUniform4fARB) \
    X(PFNGLUNIFORM1IARBPROC, glUniform1iARB) \
    X(PFNGLUNIFORM2IARBPROC, glUniform2iARB) \
    X(PFNGLUNIFORM3IARBPROC, glUniform3iARB) \
    X(PFNGLUNIFORM4IARBPROC, glUniform4iARB) \
    X(PFNGLUNIFORM1FVARBPROC, glUniform1fvARB) \
    X(PFNGLUNIFORM2FVARBPROC, glUniform2fvARB) \
    X(PFNGLUNIFORM3FVARBPROC, glUniform3fvARB) \
    X(PFNGLUNIFORM4FVARBPROC, glUniform4fvARB) \
    X(PFNGLUNIFORM1IVARBPROC, glUniform1ivARB) \
    X(PFNGLUNIFORM2IVARBPROC, glUniform2ivARB) \
    X(PFNGLUNIFORM3IVARBPROC, glUniform3ivARB) \
    X(PFNGLUNIFORM4IVARBPROC, glUniform4ivARB) \
    X(PFNGLUNIFORMMATRIX2FVARBPROC, glUniformMatrix2fvARB) \
    X(PFNGLUNIFORMMATRIX3FVARBPROC, glUniformMatrix3fvARB) \
    X(PFNGLUNIFORMMATRIX4FVARBPROC, glUniformMatrix4fvARB) \
    X(PFNGLGETOBJECTPARAMETERFVARBPROC, glGetObjectParameterfvARB) \
    X(PFNGLGETOBJECTPARAMETERIVARBPROC, glGetObjectParameterivARB) \
    X(PFNGLGETINFOLOGARBPROC, glGetInfoLogARB) \
    X(PFNGLGETATTACHEDOBJECTSARBPROC, glGetAttachedObjectsARB) \
    X(PFNGLGETUNIFORMLOCATIONARBPROC, glGetUniformLocationARB) \
    X(PFNGLGETACTIVEUNIFORMARBPROC, glGetActiveUniformARB) \
    X(PFNGLGETUNIFORMFVARBPROC, glGetUniformfvARB) \
    X(PFNGLGETUNIFORMIVARBPROC, glGetUniformivARB) \
    X(PFNGLGETSHADERSOURCEARBPROC, glGetShaderSourceARB)

// The calls carry compressed data but promise no particular format. Formats come from extensions
// such as GL_EXT_texture_compression_s3tc and GL_ATI_texture_compression_3dc, which have a flag
// and no entry points. An S3TC upload through these pointers therefore depends on two flags, one
// for the call and one for the format. The image size is passed in bytes, as GL cannot take it
// from a pixel type.
#define ENTRY_POINTS_GL_ARB_texture_compression(X) \
    X(PFNGLCOMPRESSEDTEXIMAGE3DARBPROC, glCompressedTexImage3DARB) \
    X(PFNGLCOMPRESSEDTEXIMAGE2DARBPROC, glCompressedTexImage2DARB) \
    X(PFNGLCOMPRESSEDTEXIMAGE1DARBPROC, glCompressedTexImage1DARB) \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE3DARBPROC, glCompressedTexSubImage3DARB) \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE2DARBPROC, glCompressedTexSubImage2DARB) \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE1DARBPROC, glCompressedTexSubImage1DARB) \
    X(PFNGLGETCOMPRESSEDTEXIMAGEARBPROC, glGetCompressedTexImageARB)

// The extension adds GL_TIME_ELAPSED and GL_TIMESTAMP to the query objects
// of GL 1.5, so the core query calls come with it.
#define ENTRY_POINTS_GL_ARB_timer_query(X) \
    X(PFNGLGENQUERIESPROC, glGenQueries) \
    X(PFNGLDELETEQUERIESPROC, glDeleteQueries) \
    X(PFNGLBEGINQUERYPROC, glBeginQuery) \
    X(PFNGLENDQUERYPROC, glEndQuery) \
    X(PFNGLGETQUERYOBJECTIVPROC, glGetQueryObjectiv) \
    X(PFNGLQUERYCOUNTERPROC, glQueryCounter) \
    X(PFNGLGETQUERYOBJECTI64VPROC, glGetQueryObjecti64v) \
    X(PFNGLGETQUERYOBJECTUI64VPROC, glGetQueryObjectui64v)

// These take matrices stored row by row, where glLoadMatrixf and glMultMatrixf expect them column
// by column. With a translation in a row-major array, the x offset is element 3; in a column-major
// one it is element 12. Passing an array to the wrong family transposes the matrix without any GL
// error.
#define ENTRY_POINTS_GL_ARB_transpose_matrix(X) \
    X(PFNGLLOADTRANSPOSEMATRIXFARBPROC, glLoadTransposeMatrixfARB) \
    X(PFNGLLOADTRANSPOSEMATRIXDARBPROC, glLoadTransposeMatrixdARB) \
    X(PFNGLMULTTRANSPOSEMATRIXFARBPROC, glMultTransposeMatrixfARB) \
    X(PFNGLMULTTRANSPOSEMATRIXDARBPROC, glMultTransposeMatrixdARB)

// Weights exist only in vector form, one call per component type, with glWeightPointerARB as the
// array counterpart. glVertexBlendARB sets how many vertex units take part. The similarly named
// glVertexBlendEnviATI and glVertexBlendEnvfATI belong to GL_ATI_vertex_streams and are not filled
// by this group.
#define ENTRY_POINTS_GL_ARB_vertex_blend(X) \
    X(PFNGLWEIGHTBVARBPROC, glWeightbvARB) \
    X(PFNGLWEIGHTSVARBPROC, glWeightsvARB) \
    X(PFNGLWEIGHTIVARBPROC, glWeightivARB) \
    X(PFNGLWEIGHTFVARBPROC, glWeightfvARB) \
    X(PFNGLWEIGHTDVARBPROC, glWeightdvARB) \
    X(PFNGLWEIGHTUBVARBPROC, glWeightubvARB) \
    X(PFNGLWEIGHTUSVARBPROC, glWeightusvARB) \
    X(PFNGLWEIGHTUIVARBPROC, glWeightuivARB) \
    X(PFNGLWEIGHTPOINTERARBPROC, glWeightPointerARB) \
    X(PFNGLVERTEXBLENDARBPROC, glVertexBlendARB)

// While a buffer is bound to GL_ARRAY_BUFFER_ARB, the pointer arguments of the vertex array calls
// are read as byte offsets into it, so a binding left behind changes the meaning of later
// client-memory pointers. A mapped buffer must be unmapped before GL draws from it, and
// glUnmapBufferARB returns false when the contents were lost and have to be written again.
#define ENTRY_POINTS_GL_ARB_vertex_buffer_object(X) \
    X(PFNGLBINDBUFFERARBPROC, glBindBufferARB) \
    X(PFNGLDELETEBUFFERSARBPROC, glDeleteBuffersARB) \
    X(PFNGLGENBUFFERSARBPROC, glGenBuffersARB) \
    X(PFNGLISBUFFERARBPROC, glIsBufferARB) \
    X(PFNGLBUFFERDATAARBPROC, glBufferDataARB) \
    X(PFNGLBUFFERSUBDATAARBPROC, glBufferSubDataARB) \
    X(PFNGLGETBUFFERSUBDATAARBPROC, glGetBufferSubDataARB) \
    X(PFNGLMAPBUFFERARBPROC, glMapBufferARB) \
    X(PFNGLUNMAPBUFFERARBPROC, glUnmapBufferARB) \
    X(PFNGLGETBUFFERPARAMETERIVARBPROC, glGetBufferParameterivARB) \
    X(PFNGLGETBUFFERPOINTERVARBPROC, glGetBufferPointervARB)

// Vertex and fragment programs use the same calls and differ in the target argument,
// GL_VERTEX_PROGRAM_ARB or GL_FRAGMENT_PROGRAM_ARB, so GL_ARB_fragment_program needs no list of
// its own. A non-null pointer here does not tell which of the two is offered; the flag does. The
// programs are assembly text named by integers, unrelated to the handles of
// ENTRY_POINTS_GL_ARB_shader_objects, so glGetProgramivARB cannot be asked about a linked shader
// program.
#define ENTRY_POINTS_GL_ARB_vertex_program(X) \
    X(PFNGLPROGRAMSTRINGARBPROC, glProgramStringARB) \
    X(PFNGLBINDPROGRAMARBPROC, glBindProgramARB) \
    X(PFNGLDELETEPROGRAMSARBPROC, glDeleteProgramsARB) \
    X(PFNGLGENPROGRAMSARBPROC, glGenProgramsARB) \
    X(PFNGLPROGRAMENVPARAMETER4DARBPROC, glProgramEnvParameter4dARB) \
    X(PFNGLPROGRAMENVPARAMETER4DVARBPROC, glProgramEnvParameter4dvARB) \
    X(PFNGLPROGRAMENVPARAMETER4FARBPROC, glProgramEnvParameter4fARB) \
    X(PFNGLPROGRAMENVPARAMETER4FVARBPROC, glProgramEnvParameter4fvARB) \
    X(PFNGLPROGRAMLOCALPARAMETER4DARBPROC, glProgramLocalParameter4dARB) \
    X(PFNGLPROGRAMLOCALPARAMETER4DVARBPROC, glProgramLocalParameter4dvARB) \
    X(PFNGLPROGRAMLOCALPARAMETER4FARBPROC, glProgramLocalParameter4fARB) \
    X(PFNGLPROGRAMLOCALPARAMETER4FVARBPROC, glProgramLocalParameter4fvARB) \
    X(PFNGLGETPROGRAMENVPARAMETERDVARBPROC, glGetProgramEnvParameterdvARB) \
    X(PFNGLGETPROGRAMENVPARAMETERFVARBPROC, glGetProgramEnvParameterfvARB) \
    X(PFNGLGETPROGRAMLOCALPARAMETERDVARBPROC, glGetProgramLocalParameterdvARB) \
    X(PFNGLGETPROGRAMLOCALPARAMETERFVARBPROC, glGetProgramLocalParameterfvARB) \
    X(PFNGLGETPROGRAMIVARBPROC, glGetProgramivARB) \
    X(PFNGLGETPROGRAMSTRINGARBPROC, glGetProgramStringARB) \
    X(PFNGLISPROGRAMARBPROC, glIsProgramARB)

// Only the calls that tie attribute names to locations are listed here; those that supply
// attribute values are in ENTRY_POINTS_vertex_attrib. A location given through
// glBindAttribLocationARB takes effect at the next link, so it has to be set before
// glLinkProgramARB. These calls work on program handles from the shader objects group and are of
// no use without it.
#define ENTRY_POINTS_GL_ARB_vertex_shader(X) \
    X(PFNGLBINDATTRIBLOCATIONARBPROC, glBindAttribLocationARB) \
    X(PFNGLGETACTIVEATTRIBARBPROC, glGetActiveAttribARB) \
    X(PFNGLGETATTRIBLOCATIONARBPROC, glGetAttribLocationARB)

// Both extensions bring these names, and a list of their own keeps them from appearing twice in
// ALL_ENTRY_POINTS. The digit is the number of components, the letters after it the type, and a v
// means an array. N means that integers are normalized: a byte of 51 given to
// glVertexAttrib4NubvARB arrives as 51 / 255 = 0.2, but as 51.0 through glVertexAttrib4ubvARB.
// Choosing the wrong one scales colours by 255.
#define ENTRY_POINTS_vertex_attrib(X) \
    X(PFNGLVERTEXATTRIB1DARBPROC, glVertexAttrib1dARB) \
    X(PFNGLVERTEXATTRIB1DVARBPROC, glVertexAttrib1dvARB) \
    X(PFNGLVERTEXATTRIB1FARBPROC, glVertexAttrib1fARB) \
    X(PFNGLVERTEXATTRIB1FVARBPROC, glVertexAttrib1fvARB) \
    X(PFNGLVERTEXATTRIB1SARBPROC, glVertexAttrib1sARB) \
    X(PFNGLVERTEXATTRIB1SVARBPROC, glVertexAttrib1svARB) \
    X(PFNGLVERTEXATTRIB2DARBPROC, glVertexAttrib2dARB) \
    X(PFNGLVERTEXATTRIB2DVARBPROC, glVertexAttrib2dvARB) \
    X(PFNGLVERTEXATTRIB2FARBPROC, glVertexAttrib2fARB) \
    X(PFNGLVERTEXATTRIB2FVARBPROC, glVertexAttrib2fvARB) \
    X(PFNGLVERTEXATTRIB2SARBPROC, glVertexAttrib2sARB) \
    X(PFNGLVERTEXATTRIB2SVARBPROC, glVertexAttrib2svARB) \
    X(PFNGLVERTEXATTRIB3DARBPROC, glVertexAttrib3dARB) \
    X(PFNGLVERTEXATTRIB3DVARBPROC, glVertexAttrib3dvARB) \
    X(PFNGLVERTEXATTRIB3FARBPROC, glVertexAttrib3fARB) \
    X(PFNGLVERTEXATTRIB3FVARBPROC, glVertexAttrib3fvARB) \
    X(PFNGLVERTEXATTRIB3SARBPROC, glVertexAttrib3sARB) \
    X(PFNGLVERTEXATTRIB3SVARBPROC, glVertexAttrib3svARB) \
    X(PFNGLVERTEXATTRIB4NBVARBPROC, glVertexAttrib4NbvARB) \
    X(PFNGLVERTEXATTRIB4NIVARBPROC, glVertexAttrib4NivARB) \
    X(PFNGLVERTEXATTRIB4NSVARBPROC, glVertexAttrib4NsvARB) \
    X(PFNGLVERTEXATTRIB4NUBARBPROC, glVertexAttrib4NubARB) \
    X(PFNGLVERTEXATTRIB4NUBVARBPROC, glVertexAttrib4NubvARB) \
    X(PFNGLVERTEXATTRIB4NUIVARBPROC, glVertexAttrib4NuivARB) \
    X(PFNGLVERTEXATTRIB4NUSVARBPROC, glVertexAttrib4NusvARB) \
    X(PFNGLVERTEXATTRIB4BVARBPROC, glVertexAttrib4bvARB) \
    X(PFNGLVERTEXATTRIB4DARBPROC, glVertexAttrib4dARB) \
    X(PFNGLVERTEXATTRIB4DVARBPROC, glVertexAttrib4dvARB) \
    X(PFNGLVERTEXATTRIB4FARBPROC, glVertexAttrib4fARB) \
    X(PFNGLVERTEXATTRIB4FVARBPROC, glVertexAttrib4fvARB) \
    X(PFNGLVERTEXATTRIB4IVARBPROC, glVertexAttrib4ivARB) \
    X(PFNGLVERTEXATTRIB4SARBPROC, glVertexAttrib4sARB) \
    X(PFNGLVERTEXATTRIB4SVARBPROC, glVertexAttrib4svARB) \
    X(PFNGLVERTEXATTRIB4UBVARBPROC, glVertexAttrib4ubvARB) \
    X(PFNGLVERTEXATTRIB4UIVARBPROC, glVertexAttrib4uivARB) \
    X(PFNGLVERTEXATTRIB4USVARBPROC, glVertexAttrib4usvARB) \
    X(PFNGLVERTEXATTRIBPOINTERARBPROC, glVertexAttribPointerARB) \
    X(PFNGLENABLEVERTEXATTRIBARRAYARBPROC, glEnableVertexAttribArrayARB) \
    X(PFNGLDISABLEVERTEXATTRIBARRAYARBPROC, glDisableVertexAttribArrayARB) \
    X(PFNGLGETVERTEXATTRIBDVARBPROC, glGetVertexAttribdvARB) \
    X(PFNGLGETVERTEXATTRIBFVARBPROC, glGetVertexAttribfvARB) \
    X(PFNGLGETVERTEXATTRIBIVARBPROC, glGetVertexAttribivARB) \
    X(PFNGLGETVERTEXATTRIBPOINTERVARBPROC, glGetVertexAttribPointervARB)

// The iv and fv forms differ in the type of the parameter array, not in what they can reach, and
// the getters mirror the setters. The bump operation itself is selected through the texture
// environment, which needs no pointer.
#define ENTRY_POINTS_GL_ATI_envmap_bumpmap(X) \
    X(PFNGLTEXBUMPPARAMETERIVATIPROC, glTexBumpParameterivATI) \
    X(PFNGLTEXBUMPPARAMETERFVATIPROC, glTexBumpParameterfvATI) \
    X(PFNGLGETTEXBUMPPARAMETERIVATIPROC, glGetTexBumpParameterivATI) \
    X(PFNGLGETTEXBUMPPARAMETERFVATIPROC, glGetTexBumpParameterfvATI)

// There is no source text or compile step here: a shader is recorded by the calls made between
// glBeginFragmentShaderATI and glEndFragmentShaderATI. The digit in the Op names is the number of
// arguments of the operation, so a move goes to Op1, an add to Op2 and a multiply-add to Op3.
// Colour and alpha are recorded by separate calls. None of this works on GLSL or ARB program
// objects.
#define ENTRY_POINTS_GL_ATI_fragment_shader(X) \
    X(PFNGLGENFRAGMENTSHADERSATIPROC, glGenFragmentShadersATI) \
    X(PFNGLBINDFRAGMENTSHADERATIPROC, glBindFragmentShaderATI) \
    X(PFNGLDELETEFRAGMENTSHADERATIPROC, glDeleteFragmentShaderATI) \
    X(PFNGLBEGINFRAGMENTSHADERATIPROC, glBeginFragmentShaderATI) \
    X(PFNGLENDFRAGMENTSHADERATIPROC, glEndFragmentShaderATI) \
    X(PFNGLPASSTEXCOORDATIPROC, glPassTexCoordATI) \
    X(PFNGLSAMPLEMAPATIPROC, glSampleMapATI) \
    X(PFNGLCOLORFRAGMENTOP1ATIPROC, glColorFragmentOp1ATI) \
    X(PFNGLCOLORFRAGMENTOP2ATIPROC, glColorFragmentOp2ATI) \
    X(PFNGLCOLORFRAGMENTOP3ATIPROC, glColorFragmentOp3ATI) \
    X(PFNGLALPHAFRAGMENTOP1ATIPROC, glAlphaFragmentOp1ATI) \
    X(PFNGLALPHAFRAGMENTOP2ATIPROC, glAlphaFragmentOp2ATI) \
    X(PFNGLALPHAFRAGMENTOP3ATIPROC, glAlphaFragmentOp3ATI) \
    X(PFNGLSETFRAGMENTSHADERCONSTANTATIPROC, glSetFragmentShaderConstantATI)

// Both calls set parameters, one as an integer and one as a float. They do not turn the
// tessellation on; that is done with glEnable, so fetching these pointers changes nothing in how
// triangles are drawn.
#define ENTRY_POINTS_GL_ATI_pn_triangles(X) \
    X(PFNGLPNTRIANGLESIATIPROC, glPNTrianglesiATI) \
    X(PFNGLPNTRIANGLESFATIPROC, glPNTrianglesfATI)

// Every vertex and normal call takes the stream as its first argument. Positions are listed with
// two, three and four components in s, i, f and d, each also as a v form; the list has no
// one-component calls. Normals always have three components and add the b type. For example,
// glVertexStream3fvATI takes a stream and an array of three floats.
#define ENTRY_POINTS_GL_ATI_vertex_streams(X) \
    X(PFNGLCLIENTACTIVEVERTEXSTREAMATIPROC, glClientActiveVertexStreamATI) \
    X(PFNGLVERTEXBLENDENVIATIPROC, glVertexBlendEnviATI) \
    X(PFNGLVERTEXBLENDENVFATIPROC, glVertexBlendEnvfATI) \
    X(PFNGLVERTEXSTREAM2SATIPROC, glVertexStream2sATI) \
    X(PFNGLVERTEXSTREAM2SVATIPROC, glVertexStream2svATI) \
    X(PFNGLVERTEXSTREAM2IATIPROC, glVertexStream2iATI) \
    X(PFNGLVERTEXSTREAM2IVATIPROC, glVertexStream2ivATI) \
    X(PFNGLVERTEXSTREAM2FATIPROC, glVertexStream2fATI) \
    X(PFNGLVERTEXSTREAM2FVATIPROC, glVertexStream2fvATI) \
    X(PFNGLVERTEXSTREAM2DATIPROC, glVertexStream2dATI) \
    X(PFNGLVERTEXSTREAM2DVATIPROC, glVertexStream2dvATI) \
    X(PFNGLVERTEXSTREAM3SATIPROC, glVertexStream3sATI) \
    X(PFNGLVERTEXSTREAM3SVATIPROC, glVertexStream3svATI) \
    X(PFNGLVERTEXSTREAM3IATIPROC, glVertexStream3iATI) \
    X(PFNGLVERTEXSTREAM3IVATIPROC, glVertexStream3ivATI) \
    X(PFNGLVERTEXSTREAM3FATIPROC, glVertexStream3fATI) \
    X(PFNGLVERTEXSTREAM3FVATIPROC, glVertexStream3fvATI) \
    X(PFNGLVERTEXSTREAM3DATIPROC, glVertexStream3dATI) \
    X(PFNGLVERTEXSTREAM3DVATIPROC, glVertexStream3dvATI) \
    X(PFNGLVERTEXSTREAM4SATIPROC, glVertexStream4sATI) \
    X(PFNGLVERTEXSTREAM4SVATIPROC, glVertexStream4svATI) \
    X(PFNGLVERTEXSTREAM4IATIPROC, glVertexStream4iATI) \
    X(PFNGLVERTEXSTREAM4IVATIPROC, glVertexStream4ivATI) \
    X(PFNGLVERTEXSTREAM4FATIPROC, glVertexStream4fATI) \
    X(PFNGLVERTEXSTREAM4FVATIPROC, glVertexStream4fvATI) \
    X(PFNGLVERTEXSTREAM4DATIPROC, glVertexStream4dATI) \
    X(PFNGLVERTEXSTREAM4DVATIPROC, glVertexStream4dvATI) \
    X(PFNGLNORMALSTREAM3BATIPROC, glNormalStream3bATI) \
    X(PFNGLNORMALSTREAM3BVATIPROC, glNormalStream3bvATI) \
    X(PFNGLNORMALSTREAM3SATIPROC, glNormalStream3sATI) \
    X(PFNGLNORMALSTREAM3SVATIPROC, glNormalStream3svATI) \
    X(PFNGLNORMALSTREAM3IATIPROC, glNormalStream3iATI) \
    X(PFNGLNORMALSTREAM3IVATIPROC, glNormalStream3ivATI) \
    X(PFNGLNORMALSTREAM3FATIPROC, glNormalStream3fATI) \
    X(PFNGLNORMALSTREAM3FVATIPROC, glNormalStream3fvATI) \
    X(PFNGLNORMALSTREAM3DATIPROC, glNormalStream3dATI) \
    X(PFNGLNORMALSTREAM3DVATIPROC, glNormalStream3dvATI)

// The colour set here matters only while a constant factor such as GL_CONSTANT_COLOR_EXT is chosen
// in the blend function; other factors ignore it. It is context state, so it stays set until the
// next call.
#define ENTRY_POINTS_GL_EXT_blend_color(X) \
    X(PFNGLBLENDCOLOREXTPROC, glBlendColorEXT)

// Takes four factors, source and destination for RGB and then for alpha, where glBlendFunc applies
// one pair to both. A later glBlendFunc overwrites the alpha pair too, so the two calls cannot be
// mixed to change only one half.
#define ENTRY_POINTS_GL_EXT_blend_func_separate(X) \
    X(PFNGLBLENDFUNCSEPARATEEXTPROC, glBlendFuncSeparateEXT)

// One pointer serves two extensions, so its being non-null does not tell which equations may be
// passed: GL_MIN_EXT and GL_MAX_EXT depend on GL_EXT_blend_minmax, the subtract modes on
// GL_EXT_blend_subtract. Callers have to test the flag of the mode they want.
#define ENTRY_POINTS_blend_equation(X) \
    X(PFNGLBLENDEQUATIONEXTPROC, glBlendEquationEXT)

// The start and end arguments are the lowest and highest index used, both inclusive: for the
// indices 4, 7, 5 they are 4 and 7, with a count of 3. An index outside that range breaks the
// promise made to the driver, and the result is then undefined.
#define ENTRY_POINTS_GL_EXT_draw_range_elements(X) \
    X(PFNGLDRAWRANGEELEMENTSEXTPROC, glDrawRangeElementsEXT)

// The coordinate is a single number, so the v forms read just one value. GL uses it only when the
// fog coordinate source is set to GL_FOG_COORDINATE_EXT; otherwise fog follows the fragment depth
// and these calls have no visible effect.
#define ENTRY_POINTS_GL_EXT_fog_coord(X) \
    X(PFNGLFOGCOORDFEXTPROC, glFogCoordfEXT) \
    X(PFNGLFOGCOORDFVEXTPROC, glFogCoordfvEXT) \
    X(PFNGLFOGCOORDDEXTPROC, glFogCoorddEXT) \
    X(PFNGLFOGCOORDDVEXTPROC, glFogCoorddvEXT) \
    X(PFNGLFOGCOORDPOINTEREXTPROC, glFogCoordPointerEXT)

// This pointer depends on its own flag, not on GL_EXT_framebuffer_object, and it is distinct from
// glBlitFramebuffer of the ARB group. Having framebuffer objects through the EXT extension thus
// does not imply that they can be copied to each other.
#define ENTRY_POINTS_GL_EXT_framebuffer_blit(X) \
    X(PFNGLBLITFRAMEBUFFEREXTPROC, glBlitFramebufferEXT)

// A multisampled renderbuffer cannot be sampled as a texture; it is resolved by a blit into a
// single-sample framebuffer. Code on the EXT path therefore needs three flags:
// GL_EXT_framebuffer_object, GL_EXT_framebuffer_blit and this one.
#define ENTRY_POINTS_GL_EXT_framebuffer_multisample(X) \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC, glRenderbufferStorageMultisampleEXT)

// Each name matches one in ENTRY_POINTS_GL_ARB_framebuffer_object without the EXT suffix. The ARB
// list goes further with blitting, multisample storage and texture layers, the first two of which
// are separate extensions on the EXT side. A caller should pick one family by flag and stay with
// it, since the pointers of the other may be null.
#define ENTRY_POINTS_GL_EXT_framebuffer_object(X) \
    X(PFNGLISRENDERBUFFEREXTPROC, glIsRenderbufferEXT) \
    X(PFNGLBINDRENDERBUFFEREXTPROC, glBindRenderbufferEXT) \
    X(PFNGLDELETERENDERBUFFERSEXTPROC, glDeleteRenderbuffersEXT) \
    X(PFNGLGENRENDERBUFFERSEXTPROC, glGenRenderbuffersEXT) \
    X(PFNGLRENDERBUFFERSTORAGEEXTPROC, glRenderbufferStorageEXT) \
    X(PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC, glGetRenderbufferParameterivEXT) \
    X(PFNGLISFRAMEBUFFEREXTPROC, glIsFramebufferEXT) \
    X(PFNGLBINDFRAMEBUFFEREXTPROC, glBindFramebufferEXT) \
    X(PFNGLDELETEFRAMEBUFFERSEXTPROC, glDeleteFramebuffersEXT) \
    X(PFNGLGENFRAMEBUFFERSEXTPROC, glGenFramebuffersEXT) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC, glCheckFramebufferStatusEXT) \
    X(PFNGLFRAMEBUFFERTEXTURE1DEXTPROC, glFramebufferTexture1DEXT) \
    X(PFNGLFRAMEBUFFERTEXTURE2DEXTPROC, glFramebufferTexture2DEXT) \
    X(PFNGLFRAMEBUFFERTEXTURE3DEXTPROC, glFramebufferTexture3DEXT) \
    X(PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC, glFramebufferRenderbufferEXT) \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC, glGetFramebufferAttachmentParameterivEXT) \
    X(PFNGLGENERATEMIPMAPEXTPROC, glGenerateMipmapEXT)

// Not a drop-in for the core glPolygonOffset: the second argument here is a bias in depth values,
// while the core call takes units that GL multiplies by the smallest resolvable depth difference.
// A core value of 1 passed to this pointer would push geometry through the whole depth range.
#define ENTRY_POINTS_GL_EXT_polygon_offset(X) \
    X(PFNGLPOLYGONOFFSETEXTPROC, glPolygonOffsetEXT)

// Only the full upload is listed. A partial update of a 3D texture has no EXT pointer in this
// header, so callers limited to this group must specify the whole image again.
#define ENTRY_POINTS_GL_EXT_texture3D(X) \
    X(PFNGLTEXIMAGE3DEXTPROC, glTexImage3DEXT)

// These calls take no target argument, unlike glBeginQueryARB, and their query names are generated
// and deleted by this group's own functions. GL_HP_occlusion_test, the other occlusion flag
// outside ARB, has no entry points, since its test is enabled and read through ordinary GL state
// calls.
#define ENTRY_POINTS_GL_NV_occlusion_query(X) \
    X(PFNGLGENOCCLUSIONQUERIESNVPROC, glGenOcclusionQueriesNV) \
    X(PFNGLDELETEOCCLUSIONQUERIESNVPROC, glDeleteOcclusionQueriesNV) \
    X(PFNGLISOCCLUSIONQUERYNVPROC, glIsOcclusionQueryNV) \
    X(PFNGLBEGINOCCLUSIONQUERYNVPROC, glBeginOcclusionQueryNV) \
    X(PFNGLENDOCCLUSIONQUERYNVPROC, glEndOcclusionQueryNV) \
    X(PFNGLGETOCCLUSIONQUERYIVNVPROC, glGetOcclusionQueryivNV) \
    X(PFNGLGETOCCLUSIONQUERYUIVNVPROC, glGetOcclusionQueryuivNV)

// The general combiner stages have input and output calls, while the final combiner has only
// inputs, as its result is the fragment colour itself. The parameter setters come as scalar and
// vector forms; a constant colour needs an fv or iv form because it has four values.
// GL_NV_texture_env_combine4 works through glTexEnv and so needs no list.
#define ENTRY_POINTS_GL_NV_register_combiners(X) \
    X(PFNGLCOMBINERPARAMETERFVNVPROC, glCombinerParameterfvNV) \
    X(PFNGLCOMBINERPARAMETERFNVPROC, glCombinerParameterfNV) \
    X(PFNGLCOMBINERPARAMETERIVNVPROC, glCombinerParameterivNV) \
    X(PFNGLCOMBINERPARAMETERINVPROC, glCombinerParameteriNV) \
    X(PFNGLCOMBINERINPUTNVPROC, glCombinerInputNV) \
    X(PFNGLCOMBINEROUTPUTNVPROC, glCombinerOutputNV) \
    X(PFNGLFINALCOMBINERINPUTNVPROC, glFinalCombinerInputNV) \
    X(PFNGLGETCOMBINERINPUTPARAMETERFVNVPROC, glGetCombinerInputParameterfvNV) \
    X(PFNGLGETCOMBINERINPUTPARAMETERIVNVPROC, glGetCombinerInputParameterivNV) \
    X(PFNGLGETCOMBINEROUTPUTPARAMETERFVNVPROC, glGetCombinerOutputParameterfvNV) \
    X(PFNGLGETCOMBINEROUTPUTPARAMETERIVNVPROC, glGetCombinerOutputParameterivNV) \
    X(PFNGLGETFINALCOMBINERINPUTPARAMETERFVNVPROC, glGetFinalCombinerInputParameterfvNV) \
    X(PFNGLGETFINALCOMBINERINPUTPARAMETERIVNVPROC, glGetFinalCombinerInputParameterivNV)

// Joins the groups so that one expansion reaches every pointer in the header. A new group must be
// added here or its pointers will not be declared below. A name may stand in only one group:
// repeated extern declarations are legal, but the same expansion used for definitions would define
// the pointer twice. That is why the shared vertex_attrib and blend_equation groups appear once
// each.
#define ALL_ENTRY_POINTS(X) \
    ENTRY_POINTS_GL_ARB_framebuffer_object(X) \
    ENTRY_POINTS_GL_ARB_multisample(X) \
    ENTRY_POINTS_GL_ARB_multitexture(X) \
    ENTRY_POINTS_GL_ARB_occlusion_query(X) \
    ENTRY_POINTS_GL_ARB_shader_objects(X) \
    ENTRY_POINTS_GL_ARB_texture_compression(X) \
    ENTRY_POINTS_GL_ARB_timer_query(X) \
    ENTRY_POINTS_GL_ARB_transpose_matrix(X) \
    ENTRY_POINTS_GL_ARB_vertex_blend(X) \
    ENTRY_POINTS_GL_ARB_vertex_buffer_object(X) \
    ENTRY_POINTS_GL_ARB_vertex_program(X) \
    ENTRY_POINTS_GL_ARB_vertex_shader(X) \
    ENTRY_POINTS_vertex_attrib(X) \
    ENTRY_POINTS_GL_ATI_envmap_bumpmap(X) \
    ENTRY_POINTS_GL_ATI_fragment_shader(X) \
    ENTRY_POINTS_GL_ATI_pn_triangles(X) \
    ENTRY_POINTS_GL_ATI_vertex_streams(X) \
    ENTRY_POINTS_GL_EXT_blend_color(X) \
    ENTRY_POINTS_GL_EXT_blend_func_separate(X) \
    ENTRY_POINTS_blend_equation(X) \
    ENTRY_POINTS_GL_EXT_draw_range_elements(X) \
    ENTRY_POINTS_GL_EXT_fog_coord(X) \
    ENTRY_POINTS_GL_EXT_framebuffer_blit(X) \
    ENTRY_POINTS_GL_EXT_framebuffer_multisample(X) \
    ENTRY_POINTS_GL_EXT_framebuffer_object(X) \
    ENTRY_POINTS_GL_EXT_polygon_offset(X) \
    ENTRY_POINTS_GL_EXT_texture3D(X) \
    ENTRY_POINTS_GL_NV_occlusion_query(X) \
    ENTRY_POINTS_GL_NV_register_combiners(X)

// The globals live in an inline namespace: callers name them unqualified,
// while their link names cannot collide with the functions of the same
// names that the GL library exports.
inline namespace extensions {

// The semicolon belongs to the macro because the lists put nothing between their items. The
// argument is macro-expanded before it is used, so a name still defined as 1 would give "extern
// bool 1;", which does not compile; the #undef block above prevents that for the GL names. The
// WGL, GLX and EGL names have no such block, so a header that defines them as macros must not be
// read before this one.
#define DECLARE_EXTENSION_FLAG(name) extern bool name;
// X(PFNGLBLENDCOLOREXTPROC, glBlendColorEXT) becomes "extern PFNGLBLENDCOLOREXTPROC
// glBlendColorEXT;", a variable that is called with the same syntax as a function. Calling it
// while it is null crashes instead of raising a GL error, so callers test the matching flag first.
#define DECLARE_ENTRY_POINT(type, name) extern type name;
// These lines only declare; each name also needs one definition inside the same inline namespace,
// or uses of it fail at link time. There is one set of flags and pointers for the whole program
// rather than one per context, so running initExtensions for another context replaces the flags
// that all callers see. As the flags are variables now, #ifdef on an extension name no longer
// tells anything after this header; test it with a plain if.
GL_EXTENSION_FLAGS(DECLARE_EXTENSION_FLAG)
WINDOW_SYSTEM_EXTENSION_FLAGS(DECLARE_EXTENSION_FLAG)
ALL_ENTRY_POINTS(DECLARE_ENTRY_POINT)
#undef DECLARE_EXTENSION_FLAG
#undef DECLARE_ENTRY_POINT

// Whether a window-system extension string could be had at all. Only ever
// set, never cleared.
extern bool windowSystemExtensionsFound;

} // namespace extensions

// Looks up an entry point by name; null when it is unknown.
using GLProcLookup = void *(*)(const char *name);

// Whether name occurs in the blank-separated extensions: an occurrence counts
// when a blank or the end of the string follows it. A null string has none.
bool isExtensionSupported(const char *extensions, const char *name);

namespace platform {
// A forward declaration is enough because the header only passes the pointer on. It spares GL
// callers the platform layer's own header, but code that looks inside a Window has to include the
// full definition.
struct Window;
}

// Sets every flag from the extension strings of the context current on window
// and of its window system (through the platform layer) and fetches the entry
// points of each extension found. Pointers of extensions not found keep what
// they held. Never fails: what is missing stays false or null.
void initExtensions(platform::Window *window);

// The same against the given strings (either may be null) and lookup.
void initExtensions(const char *glExtensions, const char *windowSystemExtensions, GLProcLookup lookup);
