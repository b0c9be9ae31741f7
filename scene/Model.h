#pragma once

#include <cstdio>

#include "foundation/Array.h"
#include "scene/ModelBatch.h"

// A list of batches, read from and written to model files: an 8-byte header
// (an ignored field, the batch count) and the batch records back to back.
class Model {
public:
    Model() {}
    virtual ~Model();

    Model(const Model &) = delete;
    Model &operator=(const Model &) = delete;

    // Gives a new, empty batch of the class that belongs to this model.
    virtual ModelBatch *newBatch();

    // Appends the batches of the file. False when the file cannot be opened
    // or is refused; the model is then as it was before the call. A file
    // that exists but is not read adds "Couldn't load" with its name to the
    // error log; a missing one adds nothing.
    bool loadFromFile(const char *fileName);
    // The same from an open, seekable stream positioned at the header.
    bool loadFromStream(FILE *file);
    // Writes every batch; false (errno the reason) when the file
    // cannot be written whole, which then leaves any earlier file as it was.
    bool saveToFile(const char *fileName) const;

    Array<ModelBatch *> batches; // owned, in file order

private:
    void removeBatchesFrom(unsigned first);
};
