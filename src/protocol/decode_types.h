#pragma once

/// The raw-data formats. The numbers are part of the plug-in interface.
enum DEC_TYPE : int {
    DT_NONE = 0,  ///< not recognised; also ends the enumeration of offered types
    DT_MAGNAVOX_MX4200 = 1,
    DT_MAGNAVOX_MX9000 = 2,
    DT_TRIMBLE = 3,
    DT_ASHTECH = 4,
    DT_VARNEL = 5,
    DT_ROGUE = 6,
    DT_ROGUE_CONAN = 7,
    DT_ROGUE_BINARY = 8,
    DT_ROGUE_OLD = 9,
    DT_NOVATEL = 10,
    DT_NOVATEL_ASCII = 11,
    DT_NOVATEL_BINARY = 12,
    DT_RINEX_INPUT = 13,
    DT_OBS_TO_RINEX = 14,  ///< ".obs" in, RINEX out
    DT_SAAB_TOPO = 15,
    DT_ANY = 16,  ///< as a filter: every type that can be detected
    DT_ZEISS = 17,
    DT_VARNEL_QTRN = 18,
};
