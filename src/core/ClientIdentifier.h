#pragma once
// The client identifier sent with every request as `clientcode`: the keychain item "usermark" of
// service "pylox", made once per device from the vendor identifier and never changed afterwards.

#include <string>

class ClientIdentifier {
public:
    // The stored identifier; a blank or unreadable one is replaced by the vendor identifier (a failed
    // store is ignored: the next call tries again).
    static std::string get();
};
