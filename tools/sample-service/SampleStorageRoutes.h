#pragma once
// The object-storage side of the sample service, on the same address as the API: signed uploads
// "PUT /<bucket>/<key>" (the object-storage client's requests, checked against the access key; an
// unsigned or overlong upload is refused from its headers, before its body is read), and
// downloads of stored objects by "GET /<bucket>/<key>" or, with the bucket as the first label of the
// host name, "GET http://<bucket>.localhost:PORT/<key>" (the address the app saves). Install after the
// service's other GET routes: the download route takes every path they leave.

#include <cstddef>

namespace httplib {
class Server;
}
class SampleObjectStore;

class SampleStorageRoutes {
public:
    // An upload's largest object: the app uploads photos, far smaller.
    static constexpr std::size_t kMostObjectBytes = std::size_t{16} * 1024 * 1024;

    static void install(httplib::Server& server, SampleObjectStore& objects);
};
