#pragma once
// The sample service's command line: --port N (0, the default, picks a free port), --db FILE
// (default "sample-service.db" in the current folder), and the object storage's access key,
// --storage-key-id ID with --storage-key-secret SECRET (both or neither; without them uploads are refused),
// and --storage-quota BYTES, the most the stored objects may take (256 MiB unless given).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "SampleObjectStore.h"

struct SampleServiceOptions {
    int port = 0;
    std::string databasePath = "sample-service.db";
    std::string storageKeyId;
    std::string storageKeySecret;
    std::size_t storageQuota = SampleObjectStore::kDefaultQuotaBytes;
    bool help = false;

    struct Parsed;
    // The arguments after the program name.
    static Parsed parse(const std::vector<std::string>& arguments);
    static std::string usage();
};

struct SampleServiceOptions::Parsed {
    std::optional<SampleServiceOptions> options;
    std::string error;  // set when options is empty
};
