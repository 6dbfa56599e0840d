/*
 * Keeps the prompt's once-only rules. A stored defaults flag marks the first visit. considered_
 * allows one consideration per object. The timer group owns the scheduled offer.
 */
#include "home/RatingPrompt.h"

#include "core/AppUtils.h"
#include "core/RecordStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/UsingPlatform.h"

bool RatingPrompt::beginFirstVisit() {
    UserDefaults& defaults = UserDefaults::standard();
    if (defaults.boolForKey(kShowLeftKey)) return false;
    // Stored before returning true, so every later build finds it and returns false.
    defaults.setObject(kShowLeftKey, Value("YES"));
    AppUtils::sharedAppUtils().setHiddenPFBox(true);
    return true;
}

bool RatingPrompt::appeared(bool hiddenPFBox, const Value& baseUserInfo) {
    if (hiddenPFBox || considered_) return false;
    // Set before open_comment_box is read, so a false value still uses up the single
    // consideration.
    considered_ = true;
    if (!baseUserInfo["open_comment_box"].boolValue()) return false;
    // on_offer is copied into the closure now; a later assignment does not reach this offer.
    timers_.after(kDelay, [offer = on_offer] {
        if (offer) offer();
    });
    return true;
}

Value RatingPrompt::recordOffer() {
    RecordStore& store = RecordStore::shared();
    Value record = store.record(RecordStore::kBaseUserInfo);
    // A missing or non-dictionary record starts from an empty dictionary.
    if (!record.isDictionary()) record = Value::dictionary();
    record.set("open_comment_box", "0");
    // A failed write is logged by the store, which keeps the offer in memory for this run.
    store.set(RecordStore::kBaseUserInfo, record);
    return store.baseUserInfo();
}
