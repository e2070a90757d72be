#pragma once

/// What a decoder or the converter answers: 0, or a negative code.
enum DecodeResult : int {
    DEC_OK = 0,
    DEC_ERR_CREATE_OBS = -1,
    DEC_ERR_CREATE_ALMANAC = -2,
    DEC_ERR_CREATE_EPHEMERIS = -3,
    DEC_ERR_CREATE_MET = -4,
    DEC_ERR_FILE_NOT_FOUND = -5,
    DEC_ERR_INIT_HEADER = -6,
    DEC_ERR_OPEN_OBS = -7,
    DEC_ERR_READ_OBS = -8,
    DEC_ERR_WRITE_OBS = -9,
    DEC_ERR_HEADER_CORRUPT = -10,
    DEC_ERR_BAD_VERSION = -11,
    DEC_ERR_OPEN_ALMANAC = -12,
    DEC_ERR_OPEN_RINEX = -13,
    DEC_ERR_NO_EPHEMERIS_FILE = -14,
    DEC_ERR_BUFFER = -15,
    DEC_ERR_RENAME_TRIMBLE = -16,
    DEC_ERR_NOT_TRIMBLE_NAME = -17,
    DEC_USER_ABORT = -20,
    DEC_ERR_NO_EPHEMERIS_DATA = -21,
    /// The recording dates from after obs::kMaxWeek, which no ".obs" header can hold.
    DEC_ERR_WEEK_OUT_OF_RANGE = -22,
    /// Nothing in the recording gives its GPS week, so its epochs cannot be dated.
    DEC_ERR_NO_WEEK = -23,
    /// The recording gives no approximate position, and none could be fixed from it.
    DEC_ERR_NO_POSITION = -24,
    /// No observation file came out: the recording holds no epoch, or each file of them was too small to keep.
    DEC_ERR_NO_OBSERVATIONS = -25,
};
