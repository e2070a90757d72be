/*
 * Composes the two opening lines and the closing line that the RINEX headers share. The derived
 * headers preset the file type and system, and their Text methods put their own lines between
 * these.
 */
#include "converter/rinex/rinex_header.h"

#include <array>

#include "converter/rinex/formatters.h"
#include "platform/format.h"

namespace converter {
namespace {

/// In English whatever the locale, whose names need not fit the field.
std::string date_text(const obs::DateTime& date) {
    static constexpr std::array kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The month must be 1 to 12, or at() throws. 7 March 2004, 09:05 gives "07-Mar-04 09:05", 15
    // of the 20 columns.
    return platform::format("%02d-%s-%02d %02d:%02d", date.day, kMonths.at(date.month - 1), date.year % 100, date.hour,
                            date.minute);
}

}  // namespace

std::string CRinexHeader::FirstLines() const {
    // The widths 6 + 14 + 1 + 19 + 1 + 19 fill the 60 columns, and letter and rest join without a
    // gap: 'O' and "BSERVATION DATA".
    const std::string kind = FormatInt(6, version) + FormatText(14, version_text) + FormatChar(1, file_type) +
                             FormatText(19, file_type_text) + FormatChar(1, system) + FormatText(19, system_text);
    const std::string maker =
        FormatText(20, program) + FormatText(20, run_by) + FormatText(20, date_text(date.GetDate()));
    return FormatHeaderLine(kind, "RINEX VERSION / TYPE") + FormatHeaderLine(maker, "PGM / RUN BY / DATE");
}

std::string CRinexHeader::EndOfHeaderLine(std::string_view text) {
    return FormatHeaderLine(text, "END OF HEADER");
}

}  // namespace converter
