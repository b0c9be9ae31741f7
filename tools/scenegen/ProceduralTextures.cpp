#include "tools/scenegen/ProceduralTextures.h"

#include <squish.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Integer hash of a lattice point; the same inputs give the same value on
// every run, which keeps the generated files byte for byte stable.
uint32_t hash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ (uint32_t)x * 0x85EBCA6Bu ^ (uint32_t)y * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float hashUnit(int x, int y, uint32_t seed) { return (hash(x, y, seed) >> 8) * (1.0f / 16777216.0f); }

int wrap(int i, int period) {
    int r = i % period;
    return r < 0 ? r + period : r;
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

float mix(float a, float b, float t) { return a + (b - a) * t; }

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Value noise in [0, 1) on a lattice of periodX by periodY cells, repeating
// with that period; x and y are in cells.
float valueNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
    float fx = floorf(x), fy = floorf(y);
    int ix = (int)fx, iy = (int)fy;
    float tx = smooth(x - fx), ty = smooth(y - fy);
    int x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
    int y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    float a = mix(hashUnit(x0, y0, seed), hashUnit(x1, y0, seed), tx);
    float b = mix(hashUnit(x0, y1, seed), hashUnit(x1, y1, seed), tx);
    return mix(a, b, ty);
}

// Octaves of value noise, each at twice the frequency and half the weight;
// u and v run over one tile from 0 to 1, which the base lattice covers with
// cellsX by cellsY cells.
float fbm(float u, float v, int cellsX, int cellsY, int octaves, uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; o++) {
        sum += weight * valueNoise(u * cellsX, v * cellsY, cellsX, cellsY, seed + o * 101);
        total += weight;
        weight *= 0.5f;
        cellsX *= 2;
        cellsY *= 2;
    }
    return sum / total;
}

struct Colour {
    float r, g, b;
};

Colour mixColour(const Colour &a, const Colour &b, float t) {
    return Colour{mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}

Colour scale(const Colour &c, float s) { return Colour{c.r * s, c.g * s, c.b * s}; }

unsigned char toByte(float v) { return (unsigned char)(clamp01(v) * 255.0f + 0.5f); }

void put(unsigned char *pixels, int size, int x, int y, int channels, const Colour &c, float alpha) {
    unsigned char *p = pixels + ((size_t)y * size + x) * channels;
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    if (channels == 4) p[3] = toByte(alpha);
}

// Coverage of a texel by a shape, given the signed distance in texels of the
// texel centre from its edge (negative inside): a one-texel ramp.
float coverage(float distance) { return clamp01(0.5f - distance); }

// Distance from t to the nearest multiple of period.
float distanceToGrid(float t, float period) {
    float r = fmodf(t, period);
    if (r < 0) r += period;
    return fminf(r, period - r);
}

struct WoodStyle {
    int planks;       // planks across one tile
    int piecesAlong;  // plank pieces along one tile (butt joints)
    Colour dark, light;
    float grainRings; // growth rings across one plank
    uint32_t seed;
};

// Floorboards running along u: each piece has its own tone and grain, the
// joints between pieces are dark grooves.
void paintWood(unsigned char *pixels, int size, const WoodStyle &style) {
    float plankHeight = (float)size / style.planks;
    float pieceLength = (float)size / style.piecesAlong;
    for (int y = 0; y < size; y++) {
        int plank = (int)(y / plankHeight);
        float inPlank = y - plank * plankHeight;
        // Staggered butt joints, whole texels so the tile still wraps.
        float shift = floorf(hashUnit(plank, 0, style.seed) * pieceLength);
        for (int x = 0; x < size; x++) {
            float along = fmodf(x + shift, (float)size);
            int piece = (int)(along / pieceLength);
            float inPiece = along - piece * pieceLength;
            uint32_t id = hash(plank, piece, style.seed);
            float tone = 0.8f + 0.35f * ((id >> 8) & 255) / 255.0f;
            float u = (float)x / size, v = (float)y / size;

            // Rings bent by long, low noise; streaks from noise stretched along the board.
            float bend = fbm(u, v, 2, style.planks * 2, 3, style.seed + 7 + piece) * 3.0f;
            float ring = 0.5f + 0.5f * sinf((inPlank / plankHeight * style.grainRings + bend +
                                             (id & 255) / 40.0f) * 6.2831853f);
            float streak = fbm(u, v, 4, style.planks * 24, 3, style.seed + 31);
            float grain = clamp01(0.25f * ring * ring + 0.75f * streak);
            Colour c = scale(mixColour(style.dark, style.light, grain), tone);

            // Grooves between planks and at the joints, darkened with a soft edge.
            float edge = fminf(fminf(inPlank, plankHeight - inPlank), fminf(inPiece, pieceLength - inPiece));
            float groove = clamp01(edge / 2.5f);
            c = scale(c, 0.35f + 0.65f * groove);
            put(pixels, size, x, y, 3, c, 1);
        }
    }
}

void paintFloorWood3(unsigned char *pixels, int size) {
    WoodStyle style{8, 2, {0.36f, 0.21f, 0.11f}, {0.72f, 0.50f, 0.30f}, 5.0f, 11};
    paintWood(pixels, size, style);
}

void paintFloorWood4(unsigned char *pixels, int size) {
    WoodStyle style{4, 1, {0.22f, 0.13f, 0.08f}, {0.50f, 0.34f, 0.21f}, 7.0f, 23};
    paintWood(pixels, size, style);
}

// Dressed stone blocks in courses, every second course shifted by half a
// block, set in pale mortar.
void paintStoneWall(unsigned char *pixels, int size) {
    const int courses = 4, blocksAlong = 2;
    const float courseHeight = (float)size / courses, blockLength = (float)size / blocksAlong;
    const float mortar = size / 128.0f;
    const Colour stoneDark{0.38f, 0.35f, 0.31f}, stoneLight{0.66f, 0.62f, 0.55f};
    const Colour mortarColour{0.55f, 0.53f, 0.49f};
    for (int y = 0; y < size; y++) {
        int course = (int)(y / courseHeight);
        float inCourse = y - course * courseHeight;
        float shift = (course & 1) ? blockLength * 0.5f : 0.0f;
        for (int x = 0; x < size; x++) {
            float along = fmodf(x + shift, (float)size);
            int block = (int)(along / blockLength);
            float inBlock = along - block * blockLength;
            float u = (float)x / size, v = (float)y / size;
            float tone = 0.85f + 0.3f * hashUnit(block, course, 5);
            float mottle = fbm(u, v, 8, 8, 5, 41);
            Colour stone = scale(mixColour(stoneDark, stoneLight, mottle), tone);
            float edge = fminf(fminf(inCourse, courseHeight - inCourse), fminf(inBlock, blockLength - inBlock));
            // Rough edges: the noise moves the mortar line by a texel or two.
            float rough = (fbm(u, v, 32, 32, 2, 77) - 0.5f) * mortar * 1.5f;
            float inStone = clamp01((edge - mortar + rough) / 1.5f);
            // Worn bevel: blocks darken a little towards their edges.
            float bevel = 0.8f + 0.2f * clamp01((edge - mortar) / (size / 32.0f));
            Colour c = mixColour(scale(mortarColour, 0.9f + 0.2f * mottle), scale(stone, bevel), inStone);
            put(pixels, size, x, y, 3, c, 1);
        }
    }
}

// Shading of a round bar across its width: offset runs from -1 to 1.
float barShade(float offset) { return 0.55f + 0.45f * sqrtf(clamp01(1.0f - offset * offset)); }

// Chain-link mesh: galvanised wires along both diagonals.
void paintFence(unsigned char *pixels, int size) {
    const float cell = size / 4.0f, halfWidth = size / 96.0f;
    const Colour zinc{0.66f, 0.68f, 0.70f};
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            float px = x + 0.5f, py = y + 0.5f;
            float d1 = distanceToGrid(px + py, cell) * 0.70710678f;
            float d2 = distanceToGrid(px - py, cell) * 0.70710678f;
            float d = fminf(d1, d2);
            float alpha = coverage(d - halfWidth);
            float stain = fbm((float)x / size, (float)y / size, 8, 8, 3, 59);
            Colour c = scale(zinc, barShade(fminf(d / halfWidth, 1.0f)) * (0.8f + 0.3f * stain));
            put(pixels, size, x, y, 4, c, alpha);
        }
    }
}

// A grid of bars: `across` holes per tile in each direction, bars `barWidth`
// texels wide, with rust mottling; frame adds a border of that width.
void paintBars(unsigned char *pixels, int size, int across, float barWidth, float frame, const Colour &steel,
               const Colour &rust, uint32_t seed) {
    float inner = size - 2 * frame;
    float period = inner / across;
    float half = barWidth * 0.5f;
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            float px = x + 0.5f - frame, py = y + 0.5f - frame;
            // Bars sit on the grid lines, the frame's bars on its edges.
            float dx = distanceToGrid(px, period), dy = distanceToGrid(py, period);
            float centre = fminf(dx, dy); // to the middle of the nearest bar
            float barHalf = half;
            if (frame > 0) {
                // The frame is a bar of its own, centred half its width in from the edge.
                float border = fminf(fminf(x + 0.5f, size - x - 0.5f), fminf(y + 0.5f, size - y - 0.5f));
                float toFrame = fabsf(border - frame * 0.5f);
                if (border < frame || toFrame - frame * 0.5f < centre - half) {
                    centre = toFrame;
                    barHalf = frame * 0.5f;
                }
            }
            float alpha = coverage(centre - barHalf);
            float offset = centre / barHalf;
            float u = (float)x / size, v = (float)y / size;
            float r = clamp01((fbm(u, v, 6, 6, 4, seed) - 0.45f) * 3.0f);
            Colour c = scale(mixColour(steel, rust, r), barShade(fminf(offset, 1.0f)));
            put(pixels, size, x, y, 4, c, alpha);
        }
    }
}

void paintGrate1(unsigned char *pixels, int size) {
    paintBars(pixels, size, 6, size / 40.0f, 0, {0.42f, 0.44f, 0.47f}, {0.45f, 0.26f, 0.14f}, 83);
}

void paintGrate(unsigned char *pixels, int size) {
    paintBars(pixels, size, 8, size / 36.0f, size / 32.0f, {0.36f, 0.36f, 0.38f}, {0.40f, 0.22f, 0.12f}, 97);
}

// Perforated sheet: round holes on a square grid in painted metal.
void paintPerforated(unsigned char *pixels, int size) {
    const int holes = 2;
    const float cell = (float)size / holes, radius = cell * 0.36f;
    const Colour paint{0.30f, 0.40f, 0.34f};
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            float cx = fmodf(x + 0.5f, cell) - cell * 0.5f;
            float cy = fmodf(y + 0.5f, cell) - cell * 0.5f;
            float d = sqrtf(cx * cx + cy * cy);
            float alpha = coverage(radius - d);
            // A lit rim on the upper edge of each hole, a shadow on the lower one.
            float rim = mix(cy < 0 ? 1.3f : 0.6f, 1.0f, clamp01((d - radius) / 3.0f));
            float wear = fbm((float)x / size, (float)y / size, 4, 4, 3, 113);
            Colour c = scale(paint, (0.8f + 0.4f * wear) * rim);
            put(pixels, size, x, y, 4, c, alpha);
        }
    }
}

} // namespace

const TextureRecipe TEXTURE_RECIPES[] = {
    {"floor_wood_3.dds", 512, false, paintFloorWood3},
    {"floor6.dds", 512, false, paintStoneWall},
    {"floor_wood_4.dds", 512, false, paintFloorWood4},
    {"fence.dds", 512, true, paintFence},
    {"grate1.dds", 1024, true, paintGrate1},
    {"grate4b.dds", 128, true, paintPerforated},
    {"grate.dds", 256, true, paintGrate},
};
const int TEXTURE_RECIPE_COUNT = sizeof(TEXTURE_RECIPES) / sizeof(TEXTURE_RECIPES[0]);

void paintTexture(const TextureRecipe &recipe, Image &image) {
    FORMAT format = recipe.seeThrough ? FORMAT_RGBA8 : FORMAT_RGB8;
    size_t bytes = (size_t)recipe.size * recipe.size * getBytesPerPixel(format);
    unsigned char *pixels = (unsigned char *)malloc(bytes);
    recipe.paint(pixels, recipe.size);
    image.loadFromMemory(pixels, recipe.size, recipe.size, format, true, false);
}

bool writeTexture(const TextureRecipe &recipe, Image &image, const char *path) {
    if (!image.createMipMaps()) return false;
    if (recipe.seeThrough) {
        const int flags = squish::kDxt5 | squish::kColourClusterFit;
        int levels = image.getMipMapCount();
        unsigned bytes = image.getMipMappedSize(0, levels, FORMAT_DXT5);
        unsigned char *blocks = (unsigned char *)malloc(bytes);
        unsigned offset = 0;
        for (int level = 0; level < levels; level++) {
            squish::CompressImage(image.getPixels(level), image.getWidth(level), image.getHeight(level),
                                  blocks + offset, flags);
            offset += image.getMipMappedSize(level, 1, FORMAT_DXT5);
        }
        image.loadFromMemory(blocks, recipe.size, recipe.size, FORMAT_DXT5, true, true);
    }
    return image.saveDDS(path, true);
}
