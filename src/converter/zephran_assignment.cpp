#include "converter/zephran.h"

// In a file of its own, because libQuorrel06.so exports it too.
zephran& zephran::operator=(const zephran& other) = default;
