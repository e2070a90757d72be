#include "platform/system_reason.h"

#include <cerrno>
#include <system_error>

namespace platform {

std::string system_reason() {
    // Unlike strerror, this may be called from any thread.
    return std::generic_category().message(errno);
}

}  // namespace platform
