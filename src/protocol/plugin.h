#pragma once

#include "platform/export.h"
#include "protocol/decode_types.h"
#include "protocol/file_provider.h"
#include "protocol/host.h"
#include "protocol/result_codes.h"

// The exports of libQuorrel06.so. The host calls one at a time; none throws.

/// The least size of the two buffers that IsType fills.
inline constexpr int kTypeTextSize = 24;

/// Restarts the enumeration of the offered formats and gives the first.
PELLANOR_EXPORT DEC_TYPE GetInterfaces();

extern "C" {

/// The next offered format; 0 after the last.
PELLANOR_EXPORT int NextInterface();

/// Registers the receiver of text commands; null removes it. Gives 1 when a callback was given, else 0.
PELLANOR_EXPORT int procinit(HostCallback callback);

/// The DEC_TYPE of a file, 0 when it has none. Writes its texts into the buffers `*maker` and `*model`.
PELLANOR_EXPORT int IsType(const char* path, char** maker, char** model);

/// Converts every file that matches `pattern` and passes `filter`, and adds what it writes to `produced`.
/// `option` is the gap in seconds after which Ashtech and Rogue recordings start a new file; `name_chars` is the
/// number of characters of a Trimble file's name that make its site name. `produced`, `abort` and `data` may be null.
/// A file that fails is reported to the host's MessageSink and in "error.tmp", and the run goes on.
/// Gives -1 when the user aborted the run, else 0.
PELLANOR_EXPORT int decode(const char* pattern, FProv* produced, int option, int name_chars, DEC_TYPE filter,
                           AbortCallback abort, AddData* data);
}
