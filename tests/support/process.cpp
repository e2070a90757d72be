/*
 * Runs another program with its output going to temporary files, and reports how it ended, what it
 * wrote, and its time and memory. Files, unlike pipes, cannot fill up and block the program while
 * `wait` reads nothing. Call `wait` once, and `signal` only before it, as the process number may
 * be reused afterwards.
 */
#include "support/process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace support {
namespace {

std::string content_of(std::FILE* file) {
    std::string text(static_cast<std::size_t>(platform::file_size(file)), '\0');
    // The program wrote through a duplicate of this descriptor and so moved the shared file
    // position.
    std::rewind(file);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    return text;
}

}  // namespace

Process::Process(std::vector<std::string> command)
    : out_(std::tmpfile()), err_(std::tmpfile()), started_(std::chrono::steady_clock::now()) {
    std::vector<char*> words;
    // These pointers lead into `command`, which must stay unchanged until the program is started.
    for (std::string& word : command) words.push_back(word.data());
    words.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, ::fileno(out_.get()), STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, ::fileno(err_.get()), STDERR_FILENO);
    const int error = ::posix_spawnp(&pid_, words[0], &actions, nullptr, words.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + command[0]);
}

void Process::signal(int number) const {
    ::kill(pid_, number);
}

Outcome Process::wait() {
    int status = 0;
    rusage usage{};
    ::wait4(pid_, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started_;
    // An exit status of 3 gives 3, and an end by signal 9 gives -9.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), content_of(out_.get()), content_of(err_.get()),
            elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024};
}

}  // namespace support
