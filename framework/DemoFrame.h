#pragma once

#include <cstddef>

// One recorded frame of a camera path. In a demo file each record is 24
// bytes: six little-endian IEEE 754 floats in this order, and nothing else
// (no header, no count).
struct DemoFrame {
    float x, y, z;     // camera position
    float wx, wy, wz;  // camera angles, radians
};

const unsigned DEMO_FRAME_SIZE = 24;
// The largest camera path file played: 256 MiB, some eleven million
// records, two days of a recording that moves at 60 frames a second. A
// larger file is refused before it is read.
const size_t DEMO_MAX_FILE_SIZE = size_t(256) << 20;

// Encodes a record into its 24 file bytes.
void encodeDemoFrame(const DemoFrame &frame, unsigned char *bytes);
// Decodes one record from 24 file bytes.
DemoFrame decodeDemoFrame(const unsigned char *bytes);

// Decodes every whole record of a demo file's contents into a new malloc'd
// array (the caller frees it); a trailing partial record is ignored. False,
// with nothing allocated, when the data holds no whole record, a record
// holds a NaN or an infinity, or the array cannot be had. badRecord, when
// given, is set to the number (from 1) of the first record with a NaN or an
// infinity, or to 0 when there is none.
bool decodeDemoFrames(const unsigned char *data, size_t size, DemoFrame *&frames, unsigned &count,
                      unsigned *badRecord = nullptr);
