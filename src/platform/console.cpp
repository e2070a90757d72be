#include "platform/console.h"

#include <unistd.h>

#include <csignal>

namespace platform {
namespace {

volatile std::sig_atomic_t interrupt_seen = 0;

extern "C" void note_interrupt(int /*signal*/) {
    interrupt_seen = 1;
}

}  // namespace

bool is_terminal(std::FILE* stream) {
    return ::isatty(::fileno(stream)) != 0;
}

File reserve_standard_output() {
    std::fflush(stdout);
    File reserved = adopt_descriptor(::dup(STDOUT_FILENO), OpenMode::kWrite);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    return reserved;
}

void catch_interrupts() {
    for (const int signal : {SIGINT, SIGHUP, SIGTERM}) std::signal(signal, note_interrupt);
    for (const int signal : {SIGPIPE, SIGXFSZ}) std::signal(signal, SIG_IGN);
}

bool interrupted() {
    return interrupt_seen != 0;
}

}  // namespace platform
