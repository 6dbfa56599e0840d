#pragma once
// How the sample service keeps the address of an account's photo, so that it holds when the service
// starts again on another port (run.sh picks a free one each time): an address of the service itself
// (http, on 127.0.0.1, localhost or a bucket's NAME.localhost, at the service's port of the time) is kept
// as "<rootpath>/" and the object's path, the bucket first ("<rootpath>/BUCKET/KEY"), and records are
// answered with the service's address of their time in its place, where the object storage serves the
// object by that path. Any other address is kept and answered as it came.

#include <string>

class SamplePhotoAddress {
public:
    static constexpr const char* kRootPlaceholder = "<rootpath>";

    // The form kept in the record, the service being at `rootPath` ("http://127.0.0.1:PORT").
    static std::string stored(const std::string& address, const std::string& rootPath);
    // The address a client is given, the service being at `rootPath`.
    static std::string shown(const std::string& kept, const std::string& rootPath);
};
