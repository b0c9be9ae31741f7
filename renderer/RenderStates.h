#pragma once

// Render-state values taken by the renderer's selection and commit operations.
// Blend factors, blend equations and depth functions are the GL enumerants
// themselves and go to GL unchanged; the write mask and the combine ops are
// the renderer's own encodings.

constexpr int BLEND_ZERO = 0;
constexpr int BLEND_ONE = 1;
constexpr int BLEND_SRC_COLOR = 0x300;
constexpr int BLEND_ONE_MINUS_SRC_COLOR = 0x301;
constexpr int BLEND_SRC_ALPHA = 0x302;
constexpr int BLEND_ONE_MINUS_SRC_ALPHA = 0x303;
constexpr int BLEND_DST_ALPHA = 0x304;
constexpr int BLEND_ONE_MINUS_DST_ALPHA = 0x305;
constexpr int BLEND_DST_COLOR = 0x306;
constexpr int BLEND_ONE_MINUS_DST_COLOR = 0x307;
constexpr int BLEND_SRC_ALPHA_SATURATE = 0x308;

// Equations other than BLENDMODE_ADD need GL_EXT_blend_minmax or GL_EXT_blend_subtract.
constexpr int BLENDMODE_ADD = 0x8006;
constexpr int BLENDMODE_MIN = 0x8007;
constexpr int BLENDMODE_MAX = 0x8008;
constexpr int BLENDMODE_SUBTRACT = 0x800A;
constexpr int BLENDMODE_REVERSE_SUBTRACT = 0x800B;

constexpr int DEPTH_NEVER = 0x200;
constexpr int DEPTH_LESS = 0x201;
constexpr int DEPTH_EQUAL = 0x202;
constexpr int DEPTH_LEQUAL = 0x203;
constexpr int DEPTH_GREATER = 0x204;
constexpr int DEPTH_NOTEQUAL = 0x205;
constexpr int DEPTH_GEQUAL = 0x206;
constexpr int DEPTH_ALWAYS = 0x207;

// Write-mask bits.
constexpr int MASK_DEPTH = 1;
constexpr int MASK_RED = 2;
constexpr int MASK_GREEN = 4;
constexpr int MASK_BLUE = 8;
constexpr int MASK_ALPHA = 16;
constexpr int MASK_COLOR = MASK_RED | MASK_GREEN | MASK_BLUE | MASK_ALPHA;
constexpr int MASK_ALL = MASK_DEPTH | MASK_COLOR;

// Texture-stage combine ops, per unit, for the color and the alpha half.
constexpr int TEXENV_NONE = 0;                   // leave the combiner as it is
constexpr int TEXENV_MODULATE = 1;               // previous * texture
constexpr int TEXENV_DOT3 = 2;                   // dot(previous, texture), color only
constexpr int TEXENV_DOT3_NEXT_UNIT = 3;         // dot(this unit's texture, the next one's), color only
constexpr int TEXENV_ADD = 4;                    // previous + texture
constexpr int TEXENV_REPLACE = 5;                // texture
constexpr int TEXENV_PASS = 6;                   // previous
constexpr int TEXENV_LERP_BY_PRIMARY = 7;        // texture * primary + previous * (1 - primary)
constexpr int TEXENV_LERP_BY_TEXTURE = 8;        // primary * texture + previous * (1 - texture)
constexpr int TEXENV_LERP_BY_TEXTURE_ALPHA = 9;  // previous * texture alpha + texture * (1 - texture alpha)
