#include "platform/Platform.h"

namespace platform {

// The command line is UTF-8 already, and the streams are the terminal's.
void initProcess(int &, char **&)
{
}

}  // namespace platform
