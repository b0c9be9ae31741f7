#pragma once

#include "foundation/String.h"

// One line of console history.
struct ConsoleHistoryNode {
    String text;
    ConsoleHistoryNode *prev;
    ConsoleHistoryNode *next;
};

// The console's lines, oldest first; it owns its nodes.
struct ConsoleHistory {
    unsigned count;
    ConsoleHistoryNode *first;
    ConsoleHistoryNode *last;
};

// Deletes every node of history and leaves it empty.
void clearHistory(ConsoleHistory &history);
