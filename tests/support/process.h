#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/file.h"

namespace support {

struct Outcome {
    int status = 0;  ///< the exit status, or minus the number of the signal that ended the program
    std::string out;
    std::string err;
    double seconds = 0;
    double peak_mib = 0;  ///< of resident memory
};

/// Another program, running in the working directory.
class Process {
public:
    /// The first word is looked up on the PATH. Throws when it cannot be started.
    explicit Process(std::vector<std::string> command);

    void signal(int number) const;
    Outcome wait();

private:
    platform::File out_;
    platform::File err_;
    std::chrono::steady_clock::time_point started_;
    pid_t pid_ = 0;
};

inline Outcome run(std::vector<std::string> command) {
    return Process(std::move(command)).wait();
}

}  // namespace support
