/*
 * Converts photo addresses between the form kept in records and the form given to clients. stored
 * turns an http address on the service's own port and a local host into kRootPlaceholder plus a
 * path. shown puts the current `rootPath` back in place of that placeholder. Anything else passes
 * through both unchanged.
 */
#include "SamplePhotoAddress.h"

#include <string_view>

namespace {

constexpr std::string_view kHttp = "http://";
constexpr std::string_view kLocalSuffix = ".localhost";

std::string portOf(const std::string& authority) {
    const std::size_t colon = authority.rfind(':');
    return colon == std::string::npos ? std::string() : authority.substr(colon + 1);
}

}  // namespace

std::string SamplePhotoAddress::stored(const std::string& address, const std::string& rootPath) {
    if (!address.starts_with(kHttp) || !rootPath.starts_with(kHttp)) return address;
    const std::size_t pathStart = address.find('/', kHttp.size());
    const std::string authority =
        address.substr(kHttp.size(), pathStart == std::string::npos ? std::string::npos : pathStart - kHttp.size());
    const std::string port = portOf(authority);
    // The address is kept as given unless it has a port equal to rootPath's port. An authority
    // containing "@" is never rewritten.
    if (port.empty() || port != portOf(rootPath.substr(kHttp.size())) || authority.find('@') != std::string::npos)
        return address;
    const std::string host = authority.substr(0, authority.size() - port.size() - 1);
    const std::string path = pathStart == std::string::npos ? "/" : address.substr(pathStart);
    if (host == "127.0.0.1" || host == "localhost") return kRootPlaceholder + path;
    if (host.size() > kLocalSuffix.size() && host.ends_with(kLocalSuffix)) {
        const std::string bucket = host.substr(0, host.size() - kLocalSuffix.size());
        if (bucket.find('.') == std::string::npos) return kRootPlaceholder + ("/" + bucket) + path;
    }
    return address;
}

std::string SamplePhotoAddress::shown(const std::string& kept, const std::string& rootPath) {
    if (!kept.starts_with(kRootPlaceholder)) return kept;
    return rootPath + kept.substr(std::string_view(kRootPlaceholder).size());
}
