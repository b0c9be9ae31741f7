/*
 * Loads and saves a model as a counted list of batch records. Loading passes each batch the number
 * of bytes left in the file, so that the batch can check the sizes its record claims. A record
 * that fails undoes the whole call: batches appended so far are deleted and those held before
 * remain. Saving commits the file after all writes have succeeded.
 */
#include "scene/Model.h"

#include "foundation/AtomicFile.h"
#include "foundation/ErrorLog.h"
#include "foundation/FileData.h"

#include <cerrno>

namespace {

const uint64_t HEADER_SIZE = 2 * sizeof(uint32_t);

// Bytes from the current position to the end of the file, or -1.
int64_t remainingBytes(FILE *file) {
    long start = ftell(file);
    if (start < 0 || fseek(file, 0, SEEK_END) != 0) return -1;
    long end = ftell(file);
    // Puts the position back, so the caller reads on from where it stood.
    if (end < start || fseek(file, start, SEEK_SET) != 0) return -1;
    return end - start;
}

} // namespace

Model::~Model() {
    removeBatchesFrom(0);
}

ModelBatch *Model::newBatch() {
    return new ModelBatch();
}

void Model::removeBatchesFrom(unsigned first) {
    for (unsigned i = first; i < batches.getCount(); i++) delete batches[i];
    if (first == 0) {
        batches.setCount(0);
    } else {
        while (batches.getCount() > first) batches.remove(batches.getCount() - 1);
    }
}

bool Model::loadFromFile(const char *fileName) {
    FILE *file = openRegularFile(fileName);
    // errno is read right after the open, before another call can change it.
    bool missing = !file && errno == ENOENT;
    bool loaded = file && loadFromStream(file);
    if (file) fclose(file);
    // A missing model is an empty scene; one that is there but cannot be
    // read says so.
    if (!loaded && !missing) addFileError("Couldn't load \"", fileName, "\"");
    return loaded;
}

bool Model::loadFromStream(FILE *file) {
    int64_t available = remainingBytes(file);
    uint32_t header[2];
    if (available < int64_t(HEADER_SIZE) || fread(header, sizeof(header), 1, file) != 1) return false;
    uint64_t left = uint64_t(available) - HEADER_SIZE;

    unsigned first = batches.getCount();
    // The count is not checked beforehand: one that is too large ends at the first record that
    // finds too few bytes left.
    for (uint32_t i = 0; i < header[1]; i++) {
        ModelBatch *batch = newBatch();
        // Added before it is read, so that removeBatchesFrom deletes this batch too if reading
        // fails.
        batches.add(batch);
        long start = ftell(file);
        if (!batch->readFromFile(file, left)) {
            removeBatchesFrom(first);
            return false;
        }
        left -= uint64_t(ftell(file) - start);
    }
    return true;
}

bool Model::saveToFile(const char *fileName) const {
    AtomicFile file;
    if (!file.open(fileName)) return false;
    // The reader skips the first header field.
    uint32_t header[2] = {0, batches.getCount()};
    bool written = file.write(header, sizeof(header));
    for (unsigned i = 0; written && i < batches.getCount(); i++) written = batches[i]->writeToFile(file.stream());
    return written && file.commit();
}
