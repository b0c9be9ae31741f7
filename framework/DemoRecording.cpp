#include "framework/Application.h"
#include "framework/DemoFrame.h"

#include "foundation/FileData.h"
#include "foundation/Latin1Text.h"
#include "framework/DemoPaths.h"

#include <cerrno>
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

// A path as the console shows it: file names are UTF-8, the console's
// text is Latin-1.
String shown(const String &path) {
    return String(utf8ToLatin1(path.getString()).c_str());
}

// "what: path: reason", the form of every failure answer; path is one of
// the file system's.
String failure(const char *what, const String &path, const char *reason) {
    String text(what);
    text += ": ";
    text += shown(path);
    text += ": ";
    text += reason;
    return text;
}

const char *const NO_FOLDER = "no working folder and no home folder to put it in";

}  // namespace

bool Application::startDemoRecording(const char *name, String &response) {
    // The name as typed is Latin-1; on disk it is UTF-8.
    String fileName(latin1ToUtf8(name).c_str());
    demoPath = demoWritePath(fileName.getString());
    if (demoPath.getLength() == 0) {
        response = failure("Error recording demo", fileName, NO_FOLDER);
        return false;
    }
    FileStatus info;
    bool exists = getFileStatus(demoPath.getString(), info), opened = false;
    // Playback reads only regular files: a device or FIFO is no place for a path.
    if (exists && info.kind != FILE_REGULAR) errno = EINVAL;
    // An existing file is replaced only by a recording that is put in place
    // whole; a new name is taken then too, unless something has taken it
    // meanwhile (the recording is then refused with the reason).
    else opened = demoFile.open(demoPath.getString(), !exists);
    if (!opened) {
        response = failure("Error recording demo", demoPath, describeFileError(errno));
        return false;
    }
    response = "Demo recording initialized: " + shown(demoPath);
    return true;
}

bool Application::stopDemoRecording(String &response) {
    demoRecording = false;
    bool ok = demoFile.commit();
    response = ok ? "Demo recording stopped: " + shown(demoPath)
                  : failure("Error recording demo", demoPath, describeFileError(errno));
    return ok;
}

bool Application::loadDemo(const char *name, String &problem) {
    free(demoFrames);
    demoFrames = nullptr;
    demoFrameCount = 0;
    demoFramePos = 0;

    FileData file;
    if (!readFile(name, file, DEMO_MAX_FILE_SIZE)) {
        if (errno == EFBIG) {
            problem = "";
            problem.appendFormat("larger than %d MiB, the most a camera path holds", int(DEMO_MAX_FILE_SIZE >> 20));
        } else {
            problem = describeFileError(errno);
        }
        return false;
    }
    DemoFrame *frames;
    unsigned count;
    unsigned badRecord;
    bool ok = decodeDemoFrames(file.data, file.size, frames, count, &badRecord);
    releaseFile(file);
    if (!ok) {
        if (badRecord) {
            problem = "";
            problem.appendFormat("record %d holds a NaN or an infinity", int(badRecord));
        } else {
            problem = "not a camera path (no whole record)";
        }
        return false;
    }
    demoFrames = frames;
    demoFrameCount = count;
    return true;
}

bool Application::startDemoPlayback(const char *name, String &response) {
    String fileName(latin1ToUtf8(name).c_str());
    demoPath = demoReadPath(fileName.getString());
    if (demoPath.getLength() == 0) {
        response = failure("Error playing demo", fileName, NO_FOLDER);
        return false;
    }
    String problem;
    if (!loadDemo(demoPath.getString(), problem)) {
        response = failure("Error playing demo", demoPath, problem.getString());
        return false;
    }
    demoFramePos = 0;
    response = "Demo play initialized: " + shown(demoPath);
    // Without a log the playback still runs; it just writes nothing.
    String log = demoWritePath("demo.log");
    if (log.getLength() == 0) {
        response += ", " + failure("no log", "demo.log", NO_FOLDER);
    } else if (demoFile.open(log.getString())) {
        response += ", log " + shown(log);
    } else {
        response += ", " + failure("no log", log, describeFileError(errno));
    }
    return true;
}

bool Application::stopDemoPlayback(String &response) {
    demoPlaying = false;
    response = "Demo play stopped: " + shown(demoPath);
    if (!demoFile.isOpen()) return true;
    String log(demoFile.getPath());
    bool ok = demoFile.commit();
    response += ok ? ", log " + shown(log) : ", " + failure("log lost", log, describeFileError(errno));
    return ok;
}

void Application::recordDemoFrame() {
    DemoFrame frame{position.x, position.y, position.z, wx, wy, wz};
    if (sameFrame(frame, lastRecorded)) return;
    lastRecorded = frame;
    unsigned char bytes[DEMO_FRAME_SIZE];
    encodeDemoFrame(frame, bytes);
    if (!demoFile.isOpen()) return;
    // Each record goes to the file at once, so that a full disk shows at the
    // frame it happens.
    if (demoFile.write(bytes, sizeof(bytes)) && demoFile.flush()) return;
    printToConsole(failure("Error recording demo", demoPath, describeFileError(errno)));
    demoFile.discard();
    demoRecording = false;
}

void Application::playDemoFrame() {
    if (!demoFrames || demoFrameCount == 0) return;
    if (demoFramePos >= demoFrameCount) demoFramePos = 0;

    String line;
    if (demoFramePos == 0) line = "[Beginning of demo]\r\n";
    line.appendFormat("%f\r\n", frameTime);
    if (demoFile.isOpen() && !(demoFile.write(line.getString(), line.getLength()) && demoFile.flush())) {
        printToConsole(failure("Error writing demo log", String(demoFile.getPath()), describeFileError(errno)));
        demoFile.discard();
    }

    const DemoFrame &frame = demoFrames[demoFramePos];
    position = vec3{frame.x, frame.y, frame.z};
    wx = frame.wx;
    wy = frame.wy;
    wz = frame.wz;
    if (++demoFramePos >= demoFrameCount) demoFramePos = 0;
}
