#pragma once
// libcurl failing on demand, for the net tests: the test program defines the libcurl calls below itself,
// in front of the library's, and each forwards to libcurl's own (found through dlsym(RTLD_NEXT)) unless a
// fault for it is armed. So the product meets the very failures libcurl reports, through no branch of its
// own. Linked into the net test program only (tests/CMakeLists.txt).
//
//   CurlFaults::Armed fault({CurlFaults::Call::MultiPoll, CURLM_OUT_OF_MEMORY});
//   ... every curl_multi_poll fails until `fault` ends.

#include <curl/curl.h>

#include <optional>

class CurlFaults {
public:
    enum class Call { MultiInit, MultiAddHandle, MultiPerform, MultiPoll, MultiWakeup, SlistAppend, EasySetopt };

    struct Fault {
        Call call;
        // The CURLMcode or CURLcode the call reports; the calls that give a pointer give null instead.
        int code = 0;
        // EasySetopt: the one option that fails.
        CURLoption option = CURLOPT_LASTENTRY;
        // Calls of that kind that still pass, before every later one fails.
        int passing = 0;
    };

    // Armed while it lives. Thread-safe against the calls.
    class Armed {
    public:
        explicit Armed(Fault fault);
        ~Armed();
        Armed(const Armed&) = delete;
        Armed& operator=(const Armed&) = delete;
    };

    // Whether this call of `call` (of `option`, for EasySetopt) fails, and with what code.
    static std::optional<int> failing(Call call, CURLoption option = CURLOPT_LASTENTRY);
};
