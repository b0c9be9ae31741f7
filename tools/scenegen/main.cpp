// Writes the alpha demo's data tree: the corridor model, its baked lightmap,
// the base and see-through textures and the overlay font. The same inputs
// give the same bytes on every run.
//
// Usage: scenegen <data folder> <TrueType font>; scenegen --help

#include "foundation/FileData.h"
#include "scene/LightmapCoords.h"
#include "scene/Model.h"
#include "text/BitmapFont.h"
#include "tools/scenegen/CorridorGeometry.h"
#include "tools/scenegen/FontAtlas.h"
#include "tools/scenegen/LightmapBaker.h"
#include "tools/scenegen/ProceduralTextures.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

bool makeFolder(const std::string &path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) fprintf(stderr, "scenegen: cannot create %s: %s\n", path.c_str(), error.message().c_str());
    return !error;
}

bool fail(const std::string &what) {
    fprintf(stderr, "scenegen: %s\n", what.c_str());
    return false;
}

// Every file is replaced only when it is written whole, so a failed run
// leaves the tree as it was; errno tells why it failed.
bool failWrite(const std::string &path) {
    return fail("cannot write " + path + ": " + describeFileError(errno));
}

// The model is written first and read back, so the lightmap is baked for
// exactly the coordinates the demo computes from the file.
bool writeCorridor(const std::string &data) {
    Corridor corridor;
    buildCorridor(corridor);
    std::string modelPath = data + "/Models/Corridor/Map.tmdl";
    {
        Model model;
        fillModel(corridor, model);
        if (!model.saveToFile(modelPath.c_str())) return failWrite(modelPath);
    }
    Model model;
    if (!model.loadFromFile(modelPath.c_str())) return fail("cannot read back " + modelPath);
    LightmapLayout layout;
    if (!assignLightmapCoords(model, &layout)) return fail("the corridor's quads do not fit the lightmap");
    Image lightmap;
    if (!bakeLightmap(corridor, layout, lightmap)) return fail("the lightmap layout does not match the corridor");
    std::string lightmapPath = data + "/AlphaDemo/LightMap.dds";
    if (!lightmap.saveDDS(lightmapPath.c_str(), true)) return failWrite(lightmapPath);
    return true;
}

bool writeTextures(const std::string &data) {
    for (int i = 0; i < TEXTURE_RECIPE_COUNT; i++) {
        const TextureRecipe &recipe = TEXTURE_RECIPES[i];
        Image image;
        paintTexture(recipe, image);
        std::string path = data + "/Textures/" + recipe.fileName;
        if (!writeTexture(recipe, image, path.c_str())) return failWrite(path);
    }
    return true;
}

bool writeFont(const std::string &data, const BitmapFont &font, Image &atlas) {
    std::string table = data + "/Textures/Fonts/Future.font";
    std::string texture = data + "/Textures/Fonts/Future.dds";
    if (!font.saveToFile(table.c_str())) return failWrite(table);
    if (!atlas.createMipMaps()) return fail("cannot make the mip levels of " + texture);
    if (!atlas.saveDDS(texture.c_str(), true)) return failWrite(texture);
    return true;
}

const char *const usage =
    "usage: scenegen DATA_FOLDER TRUETYPE_FONT\n"
    "                writes the alpha demo's data tree (model, lightmap, textures\n"
    "                and the overlay font, drawn from TRUETYPE_FONT) into DATA_FOLDER\n"
    "       scenegen --help\n"
    "                this text\n";

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            fputs(usage, stdout);
            return 0;
        }
        if (argv[i][0] == '-') {
            fprintf(stderr, "scenegen: unknown option '%s'\n%s", argv[i], usage);
            return 2;
        }
    }
    if (argc != 3) {
        fprintf(stderr, "scenegen: want a data folder and a font\n%s", usage);
        return 2;
    }
    // The font is the one input that can be missing: it is read before
    // anything is written, so a bad one leaves no half-made tree.
    BitmapFont font;
    Image atlas;
    if (!buildFontAtlas(argv[2], font, atlas)) {
        fail(std::string("cannot read the font ") + argv[2] + " (" +
             unusableReason(argv[2], "not a font FreeType reads") + ")");
        return 1;
    }
    std::string data = argv[1];
    bool ok = makeFolder(data + "/Models/Corridor") && makeFolder(data + "/Textures/Fonts") &&
              makeFolder(data + "/AlphaDemo") && writeCorridor(data) && writeTextures(data) &&
              writeFont(data, font, atlas);
    return ok ? 0 : 1;
}
