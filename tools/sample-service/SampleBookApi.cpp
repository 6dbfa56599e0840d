/*
 * Answers both book functions through SampleForAccount::answer. The callback is given the account
 * and returns the practice store's wrong book or collect book for it.
 */
#include "SampleBookApi.h"

#include "SampleForAccount.h"
#include "SampleStore.h"

Value SampleBookApi::getUserWrongs(const Fields& fields) {
    return SampleForAccount::answer(store_, fields,
                                    [&](const std::string& account) { return store_.practice().wrongBook(account); });
}

Value SampleBookApi::getUserCollect(const Fields& fields) {
    return SampleForAccount::answer(store_, fields,
                                    [&](const std::string& account) { return store_.practice().collectBook(account); });
}
