#pragma once

#include "platform/file.h"

/// What a command-line program needs of its terminal.
namespace platform {

bool is_terminal(std::FILE* stream);

/// Gives a stream of its own to standard output, and sends whatever else is written there to standard error.
File reserve_standard_output();

/// From now on Ctrl-C, a hang-up or a request to terminate only makes `interrupted` true, and a closed pipe or a
/// file size limit only makes a write fail, so that the program can clean up.
void catch_interrupts();
bool interrupted();

}  // namespace platform
