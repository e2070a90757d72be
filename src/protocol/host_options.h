#pragma once

#include <string>

#include "protocol/host.h"

/// The fields of an AddData that its `size` covers whole; the others, and all of a null record, are zero.
struct HostOptions {
    explicit HostOptions(const AddData* data);

    /// Asks the host for one of its interfaces; null when there is none.
    template <class Service>
    Service* service() const {
        return host != nullptr ? static_cast<Service*>(host->get_service(Service::kServiceId)) : nullptr;
    }

    std::string antenna_type;  ///< at most 19 characters
    int site_mode = 0;
    int kinematic_threshold = 0;
    ProgressCallback progress = nullptr;
    int height_type = HEIGHT_VERTICAL;
    HostServices* host = nullptr;
};

/// Ends an antenna text that fills its field, in the host's own record.
void terminate_antenna_type(AddData* data);
