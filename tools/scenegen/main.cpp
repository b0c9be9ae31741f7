// Writes the alpha demo's data tree: the corridor model, its baked lightmap,
// the base and see-through textures and the overlay font. The same inputs
// give the same bytes on every run.
//
// Usage: scenegen <data folder> <TrueType font>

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

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: scenegen <data folder> <TrueType font>\n");
        return 2;
    }
    std::string data = argv[1];
    // The font is read before anything is written: without it the tree is not begun.
    BitmapFont font;
    Image atlas;
    if (!buildFontAtlas(argv[2], font, atlas)) {
        fail(std::string("cannot read the font ") + argv[2]);
        return 1;
    }
    bool ok = makeFolder(data + "/Models/Corridor") && makeFolder(data + "/Textures/Fonts") &&
              makeFolder(data + "/AlphaDemo") && writeCorridor(data) && writeTextures(data) &&
              writeFont(data, font, atlas);
    return ok ? 0 : 1;
}
