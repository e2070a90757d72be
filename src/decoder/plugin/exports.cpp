/*
 * Entry points through which a host lists the formats, identifies a file and runs a decoding. The
 * listing keeps its place in one variable, which `GetInterfaces` sets and `NextInterface` moves
 * on, so a walk starts with the former. `IsType` and `decode` hand their work to the type detector
 * and a decode session, and turn a standard exception into a return value.
 */
#include <cstdio>

#include "decoder/plugin/decode_session.h"
#include "decoder/plugin/type_detector.h"
#include "decoder/toolkit/host_commands.h"
#include "protocol/plugin.h"

namespace {

int offered_type = DT_NONE;

struct TypeTexts {
    const char* maker = nullptr;
    const char* model = nullptr;
};

TypeTexts type_texts(DEC_TYPE type) {
    switch (type) {
        case DT_MAGNAVOX_MX4200:
        case DT_MAGNAVOX_MX9000: return {"Magnavox", "MX4200"};
        case DT_TRIMBLE: return {"Trimble", "Trimble"};
        case DT_ASHTECH: return {"Ashtech", "Ashtech"};
        case DT_VARNEL: return {"Varnel", "Varnel"};
        case DT_ROGUE: return {"Rogue", "Rogue"};
        case DT_ROGUE_CONAN: return {"Rogue", "Conan"};
        case DT_ROGUE_BINARY: return {"Rogue", "Binary"};
        case DT_NOVATEL: return {"Novatel", "Novatel"};
        case DT_NOVATEL_ASCII: return {"Novatel", "Ascii"};
        case DT_NOVATEL_BINARY: return {"Novatel", "Binary"};
        case DT_RINEX_INPUT: return {"RINEX", "RINEX input"};
        case DT_SAAB_TOPO: return {"Saab Topo", "Saab Topographic Format"};
        case DT_ZEISS: return {"Zeiss", "Postprocessing"};
        case DT_VARNEL_QTRN: return {"Varnel QTRN", "Varnel"};
        default: return {};
    }
}

void copy_text(const char* text, char** buffer) {
    // A null text, as for a type without an entry above, leaves the buffer as the caller filled
    // it. A long text is cut to `kTypeTextSize` characters, the closing zero included.
    if (text != nullptr && buffer != nullptr && *buffer != nullptr) std::snprintf(*buffer, kTypeTextSize, "%s", text);
}

}  // namespace

DEC_TYPE GetInterfaces() {
    offered_type = DT_MAGNAVOX_MX4200;
    return DT_MAGNAVOX_MX4200;
}

int NextInterface() {
    // Steps through the numeric values of `DEC_TYPE`, so their order is the order of the list and
    // `DT_SAAB_TOPO` ends it.
    offered_type = offered_type == DT_SAAB_TOPO ? DT_NONE : offered_type + 1;
    return offered_type;
}

int procinit(HostCallback callback) {
    decoder::set_host_callback(callback);
    return callback != nullptr ? 1 : 0;
}

int IsType(const char* path, char** maker, char** model) try {
    const DEC_TYPE type = path != nullptr ? decoder::TypeDetector::detect(path) : DT_NONE;
    copy_text(type_texts(type).maker, maker);
    copy_text(type_texts(type).model, model);
    return type;
} catch (const std::exception&) {
    return DT_NONE;
}

int decode(const char* pattern, FProv* produced, int option, int name_chars, DEC_TYPE filter, AbortCallback abort,
           AddData* data) try {
    if (pattern == nullptr) return 0;
    decoder::DecodeRun run(produced, abort, data);
    run.trimble_name_chars = name_chars;
    // The job list is complete before the first job runs, so files that a job writes do not join
    // it. The result is 0 even where single jobs failed; -1 here means that the user aborted.
    return decoder::DecodeSession(run).run_jobs(decoder::DecodeSession::collect_jobs(pattern, option, filter)) ? 0 : -1;
} catch (const std::exception&) {
    // Out of memory between the jobs: the run did not reach its end, and only this result says so.
    return -1;
}
