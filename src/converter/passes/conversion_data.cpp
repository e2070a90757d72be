#include "converter/passes/conversion_data.h"

namespace converter {

void CConversionData::take(const CRawRec& record) {
    epoch_time = record.time;
    current.SetFromRawRec(record);
    store.SelectForEpoch(epoch_time, ephemerides);
}

void CConversionData::SetFirstEpoch(const CRawRec& record) {
    store.ResetSelection();
    take(record);
}

void CConversionData::SetNextEpoch(const CRawRec& record) {
    // Otherwise one stray time far ahead would leave its ephemerides selected for the rest of the file.
    if (record.time < epoch_time) store.ResetSelection();
    previous = current;
    take(record);
}

}  // namespace converter
