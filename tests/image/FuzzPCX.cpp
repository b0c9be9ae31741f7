/*
 * Fuzzes Image::readPCX; the pixel operations in fuzzReader follow only a successful read.
 */
#include "FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzzReader(&Image::readPCX, data, size);
    return 0;
}
