#include "framework/Application.h"
#include "framework/DemoFrame.h"

#include "foundation/FileData.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The last record written, shared by every recording of the process: a
// recording that starts where the previous one stopped writes nothing until
// the camera moves.
DemoFrame lastRecorded;

bool sameFrame(const DemoFrame &a, const DemoFrame &b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.wx == b.wx && a.wy == b.wy && a.wz == b.wz;
}

}  // namespace

bool Application::startDemoRecording(const char *name) {
    demoFile = fopen(name, "wb");
    return demoFile != nullptr;
}

void Application::stopDemoRecording() {
    if (demoFile) fclose(demoFile);
    demoFile = nullptr;
    demoRecording = false;
}

bool Application::loadDemo(const char *name, String &problem) {
    problem = "";
    free(demoFrames);
    demoFrames = nullptr;
    demoFrameCount = 0;
    demoFramePos = 0;

    // The most a frame count can hold; a larger file is no camera path.
    const size_t maxSize = size_t(UINT32_MAX / sizeof(DemoFrame)) * DEMO_FRAME_SIZE;
    FileData file;
    if (!readFile(name, file, maxSize)) return false;
    DemoFrame *frames;
    unsigned count;
    unsigned badRecord;
    bool ok = decodeDemoFrames(file.data, file.size, frames, count, &badRecord);
    releaseFile(file);
    if (badRecord) problem.appendFormat("record %d holds a NaN or an infinity", int(badRecord));
    if (!ok) return false;
    demoFrames = frames;
    demoFrameCount = count;
    return true;
}

void Application::recordDemoFrame() {
    DemoFrame frame{position.x, position.y, position.z, wx, wy, wz};
    if (sameFrame(frame, lastRecorded)) return;
    lastRecorded = frame;
    unsigned char bytes[DEMO_FRAME_SIZE];
    encodeDemoFrame(frame, bytes);
    // A failed write is not reported.
    if (demoFile) fwrite(bytes, 1, sizeof(bytes), demoFile);
}

void Application::playDemoFrame() {
    if (!demoFrames || demoFrameCount == 0) return;
    if (demoFramePos >= demoFrameCount) demoFramePos = 0;

    String line;
    if (demoFramePos == 0) line = "[Beginning of demo]\r\n";
    line.appendFormat("%f\r\n", frameTime);
    if (demoFile) fwrite(line.getString(), 1, line.getLength(), demoFile);

    const DemoFrame &frame = demoFrames[demoFramePos];
    position = vec3{frame.x, frame.y, frame.z};
    wx = frame.wx;
    wy = frame.wy;
    wz = frame.wz;
    if (++demoFramePos >= demoFrameCount) demoFramePos = 0;
}
