/*
 * Records the first libcurl failure met while setting up a handle, with a readable reason, so
 * later steps see failed() and skip.
 */
#include "platform/net/CurlSetup.h"

namespace platform {

void CurlSetup::addHeader(curl_slist*& list, const char* line) {
    if (failed()) return;
    // On failure libcurl returns null and leaves the list as it was.
    if (curl_slist* longer = curl_slist_append(list, line)) {
        list = longer;
        return;
    }
    code_ = CURLE_OUT_OF_MEMORY;
    failure_ = std::string("curl_slist_append: ") + curl_easy_strerror(code_);
}

void CurlSetup::note(CURLcode code, CURLoption option) {
    if (code == CURLE_OK) return;
    code_ = code;
    const curl_easyoption* known = curl_easy_option_by_id(option);
    // An option libcurl has no name for is shown by its number.
    const std::string name = known ? known->name : std::to_string(static_cast<int>(option));
    failure_ = "curl_easy_setopt(" + name + "): " + curl_easy_strerror(code);
}

}  // namespace platform
