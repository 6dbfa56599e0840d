#pragma once
// The account functions of the sample service: sign-in, SMS codes, password recovery, the user-record
// update of every account form, and sign-out. A reply that carries a user record carries it whole:
// {"status": true, "data": {"userinfo": RECORD}}, except sign-out, whose data is the new record itself.

#include "SampleApi.h"

class SampleAccountStore;

class SampleAccountApi {
public:
    explicit SampleAccountApi(SampleAccountStore& accounts) : accounts_(accounts) {}

    Value bindUser(const SampleApi::Fields& fields);                        // mobile, password
    Value sendMobileVerificationcode(const SampleApi::Fields& fields);      // mobile
    Value forgetPasswordVerificationcode(const SampleApi::Fields& fields);  // mobile
    Value forgetPasswordSubmit(const SampleApi::Fields& fields);  // mobile, mobile_verificationcode, newpassword
    Value updateUserinfo(const SampleApi::Fields& fields);
    Value unbindUser(const SampleApi::Fields& fields);

private:
    SampleAccountStore& accounts_;
};
