#include "harness.h"
#include "recording.h"
#include "support/fake_host.h"

void fuzz::run(std::string_view input, const support::ScratchFolder& folder) {
    for (const Recording::File& file : Recording::unpack(input).files) {
        const int type = support::detect(folder.write(file.name, file.content));
        require(type >= DT_NONE && type <= DT_VARNEL_QTRN && type != DT_ANY, "not a file type");
    }
}
