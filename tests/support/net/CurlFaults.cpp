/*
 * Replaces libcurl entry points. Each wrapper looks up libcurl's own function once, keeps it in a
 * function-local static and asks failing() whether the armed fault applies. It then returns that
 * fault's code, or null for the calls that give a pointer, or forwards its arguments unchanged. At
 * most one fault is armed: Armed sets the shared slot on construction and clears it on
 * destruction. A second Armed overwrites the first's fault, and either one's end clears the slot.
 */
#include "tests/support/net/CurlFaults.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex faultMutex;
// A single slot: arming again replaces the fault already there, with its remaining `passing`
// count.
std::optional<CurlFaults::Fault> armedFault;  // guarded by faultMutex

// libcurl's own definition of `name`, the next one after the program's.
template <typename Function>
Function real(const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    // Aborting stops the test program at once when libcurl has no such function, rather than
    // letting a wrapper call a null pointer.
    if (!found) std::abort();
    return reinterpret_cast<Function>(found);
}

}  // namespace

CurlFaults::Armed::Armed(Fault fault) {
    std::lock_guard lock(faultMutex);
    armedFault = fault;
}

CurlFaults::Armed::~Armed() {
    std::lock_guard lock(faultMutex);
    armedFault.reset();
}

std::optional<int> CurlFaults::failing(Call call, CURLoption option) {
    std::lock_guard lock(faultMutex);
    if (!armedFault || armedFault->call != call) return std::nullopt;
    // The option is compared only for EasySetopt; the other calls match on `call` alone.
    if (call == Call::EasySetopt && armedFault->option != option) return std::nullopt;
    // Only matching calls use up `passing`: with 2, the first two matching calls pass (2 to 1, 1
    // to 0) and the third and later ones fail.
    if (armedFault->passing > 0) {
        --armedFault->passing;
        return std::nullopt;
    }
    return armedFault->code;
}

extern "C" {

CURLM* curl_multi_init() {
    static const auto forward = real<CURLM* (*)()>("curl_multi_init");
    // The returned optional holds a value even when the fault's code is 0, so the call still gives
    // null.
    return CurlFaults::failing(CurlFaults::Call::MultiInit) ? nullptr : forward();
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* easy) {
    static const auto forward = real<CURLMcode (*)(CURLM*, CURL*)>("curl_multi_add_handle");
    if (const auto code = CurlFaults::failing(CurlFaults::Call::MultiAddHandle)) return static_cast<CURLMcode>(*code);
    return forward(multi, easy);
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    static const auto forward = real<CURLMcode (*)(CURLM*, int*)>("curl_multi_perform");
    if (const auto code = CurlFaults::failing(CurlFaults::Call::MultiPerform)) return static_cast<CURLMcode>(*code);
    return forward(multi, running);
}

CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd extra[], unsigned int count, int milliseconds, int* ready) {
    static const auto forward = real<CURLMcode (*)(CURLM*, curl_waitfd[], unsigned int, int, int*)>("curl_multi_poll");
    if (const auto code = CurlFaults::failing(CurlFaults::Call::MultiPoll)) return static_cast<CURLMcode>(*code);
    return forward(multi, extra, count, milliseconds, ready);
}

CURLMcode curl_multi_wakeup(CURLM* multi) {
    static const auto forward = real<CURLMcode (*)(CURLM*)>("curl_multi_wakeup");
    if (const auto code = CurlFaults::failing(CurlFaults::Call::MultiWakeup)) return static_cast<CURLMcode>(*code);
    return forward(multi);
}

curl_slist* curl_slist_append(curl_slist* list, const char* line) {
    static const auto forward = real<curl_slist* (*)(curl_slist*, const char*)>("curl_slist_append");
    return CurlFaults::failing(CurlFaults::Call::SlistAppend) ? nullptr : forward(list, line);
}

// libcurl reads the value after `option` by the option's type, so it is passed on as that type.
CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    static const auto forward = real<CURLcode (*)(CURL*, CURLoption, ...)>("curl_easy_setopt");
    va_list values;
    // The signature is libcurl's: its enum is an int already, so nothing is promoted.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
    va_start(values, option);
#pragma clang diagnostic pop
    CURLcode code = CURLE_OK;
    // Under a fault the variadic value is never read and libcurl is not called.
    if (const auto failure = CurlFaults::failing(CurlFaults::Call::EasySetopt, option)) {
        code = static_cast<CURLcode>(*failure);
    } else if (option < CURLOPTTYPE_OBJECTPOINT) {
        // Options below CURLOPTTYPE_OBJECTPOINT (such as CURLOPT_TIMEOUT) take a long.
        code = forward(easy, option, va_arg(values, long));
    } else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB) {
        // The range from CURLOPTTYPE_OFF_T up to CURLOPTTYPE_BLOB takes a curl_off_t; reading it
        // as a long or pointer could take the wrong width.
        code = forward(easy, option, va_arg(values, curl_off_t));
    } else {
        // Data, text, callbacks and blobs all travel as one pointer.
        code = forward(easy, option, va_arg(values, void*));
    }
    // Every path, faulted or forwarded, reaches va_end before returning.
    va_end(values);
    return code;
}

}  // extern "C"
