#include "protocol/file_provider.h"

// Out of line, so that the libraries export them.
FileProvider::FileProvider() = default;
FileProvider::FileProvider(const FileProvider&) = default;
FileProvider& FileProvider::operator=(const FileProvider&) = default;
FileProvider::~FileProvider() = default;
