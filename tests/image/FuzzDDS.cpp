/*
 * Fuzzes Image::readDDS; refused inputs also return 0, so libFuzzer may keep them.
 */
#include "FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzzReader(&Image::readDDS, data, size);
    return 0;
}
