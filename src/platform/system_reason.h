#pragma once

#include <string>

namespace platform {

/// The system's reason for the failure that a function of this namespace has just reported, in the system's words:
/// "Permission denied". The functions whose failures have such a reason say so, and leave it in errno.
std::string system_reason();

}  // namespace platform
