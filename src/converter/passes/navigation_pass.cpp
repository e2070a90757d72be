// The third pass: the navigation file.

#include "converter/passes/conversion.h"
#include "converter/rinex/navigation.h"
#include "platform/file.h"

namespace converter {

DecodeResult Conversion::WriteNavigationPass(const Progress& progress) const {
    platform::File file = platform::open_file(nav_path, platform::OpenMode::kWrite);
    if (!file) return DEC_ERR_CREATE_EPHEMERIS;
    // The second pass's share tops out at scan_share + 1 * (1 - scan_share) = 1, so the bar stays
    // full here.
    progress.report(1, "Writing ephemeris data");

    CRinexNavHeader header;
    header.SetDate(CGpsTime::GetCurrentTime());
    header.FillFrom(conversion.iono_utc);
    bool written = platform::write_text(file.get(), header.Text());

    const CEphemerisStore& store = conversion.store;
    // A failed write, the header's included, ends the loop through `written`.
    for (const CSvEphemeris* next = store.GetFirst(); written && next != nullptr; next = store.GetNext(*next)) {
        if (progress.cancelled()) return DEC_USER_ABORT;
        CRinexNavRecord record;
        record.FillFrom(*next);
        written = platform::write_text(file.get(), record.Text());
    }
    // The close stands first so that it runs even after a failed write; behind `written`, the &&
    // would skip it.
    return platform::close_file(std::move(file)) && written ? DEC_OK : DEC_ERR_WRITE_OBS;
}

}  // namespace converter
