// The least that a host of the decoder library needs, and one call into each of the other two libraries.

#include <cstdio>

#include "base/morbel.h"
#include "converter/zephran.h"
#include "protocol/plugin.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;

    FProv produced;
    AddData options;
    decode(argv[1], &produced, 0, 8, DT_ANY, nullptr, &options);
    for (const char* name = produced.first(); name != nullptr; name = produced.next()) std::puts(name);

    obs::OBSERVATION_HEADER header;
    const int no_such_format = 2;
    const int refused = zephran().convert("", "", "", stdout, nullptr, no_such_format, &header, &options, 0, nullptr);
    return produced.first() != nullptr && refused == DEC_ERR_CREATE_OBS && CL_ArgvArgc(argc, argv) == argc ? 0 : 1;
}
