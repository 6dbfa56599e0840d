#include "platform/net/Sha256.h"

#include <glib.h>

namespace platform {

// GLib's checksum rather than OpenSSL's: the first OpenSSL digest of a process starts its provider
// machinery, which cost a launch as much as laying out its first screen.
std::string Sha256::hex(std::string_view bytes) {
    gchar* digest =
        g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    if (digest == nullptr) return {};
    std::string out(digest);
    g_free(digest);
    return out;
}

}  // namespace platform
