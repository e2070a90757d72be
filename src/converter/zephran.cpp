/*
 * Carries the exported call over to a converter::Conversion: checks the arguments, names the
 * source in the caller's header, fills in the job and the progress hooks, and runs it. Null paths
 * become empty texts, and a standard exception becomes a result code.
 */
#include "converter/zephran.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "converter/passes/conversion.h"
#include "protocol/host_options.h"

namespace {

std::string_view text_of(const char* text) {
    return text != nullptr ? text : "";
}

void name_source(obs::OBSERVATION_HEADER& header, int format, std::string_view raw_path) {
    header.receiver_type = format == CONVERT_FORMAT_VBIN ? "VARNEL VBIN" : "VARNEL VVAR";
    // One byte stays free for a closing NUL. A longer path loses its beginning, as its end names
    // the file: with room for 5, "/a/b.dat" becomes "b.dat".
    const std::size_t room = header.orig_filename.bytes.size() - 1;
    header.orig_filename = raw_path.substr(raw_path.size() - std::min(raw_path.size(), room));
}

}  // namespace

int zephran::convert(const char* raw_path, const char* obs_path, const char* nav_path, std::FILE* obs_file,
                     std::FILE* /*nav_file*/, int format, obs::OBSERVATION_HEADER* header, AddData* add_data,
                     int show_progress, AbortCallback cancel) {
    const bool known_format = format == CONVERT_FORMAT_VVAR || format == CONVERT_FORMAT_VBIN;
    // Comes before name_source, which dereferences the header.
    if (!known_format || obs_file == nullptr || header == nullptr) return DEC_ERR_CREATE_OBS;
    try {
        name_source(*header, format, text_of(raw_path));
        converter::Conversion job;
        job.format_index = format;
        job.raw_path = text_of(raw_path);
        job.obs_path = text_of(obs_path);
        job.nav_path = text_of(nav_path);
        job.more_files = HostOptions(add_data).service<ObservationFiles>();
        job.check_option = 0;
        job.list_option = 1;

        converter::Progress progress;
        if (show_progress != 0) {
            progress.on_progress = HostOptions(add_data).progress;
            progress.on_poll = cancel;
        }
        // Messages and the subject are set even when progress is not shown.
        progress.messages = HostOptions(add_data).service<MessageSink>();
        progress.subject = job.raw_path;
        return job.RunConversion(obs_file, *header, progress);
    } catch (const std::exception&) {
        return DEC_ERR_BUFFER;
    }
}
