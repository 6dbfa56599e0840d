/*
 * Runs up to three requests in turn, each reply handler starting the next step, and ends in
 * succeed() or fail(). The running flag keeps a second run from starting while one is in flight.
 * fail() records the failed step, so resume() can re-enter run() there, while start() and
 * attempt() decide whether to begin again from the first request. With Commit::AllAtEnd, replies
 * go into the held optionals, and commitHeld() stores them only after the last reply.
 */
#include "account/LoginBootstrap.h"

#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/RecordLoads.h"
#include "core/RecordStore.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/UsingPlatform.h"

namespace {
constexpr const char* kRecordKey = "userinfo";
}

std::shared_ptr<LoginBootstrap> LoginBootstrap::make(Road road) {
    // The constructor is private, so every chain is made here and lives in a shared_ptr, which
    // shared_from_this() in the steps needs.
    return std::shared_ptr<LoginBootstrap>(new LoginBootstrap(std::move(road)));
}

void LoginBootstrap::start(ApiCall first, std::optional<Value> city) {
    if (running_) return;
    first_ = std::move(first);
    city_ = std::move(city);
    first_->needsRecord(kRecordKey);
    // Held records from an earlier attempt are dropped, because the new first request may carry
    // other inputs.
    heldRecord_.reset();
    heldMainInfo_.reset();
    heldBaseUserInfo_.reset();
    run(Step::Record);
}

void LoginBootstrap::resume() {
    // The record step can only be resent when a first request has been kept.
    if (failed_ == Step::None || (failed_ == Step::Record && !first_)) return;
    run(failed_);
}

void LoginBootstrap::attempt(const std::string& function, const Value& params) {
    if (running_) return;
    // If a failure left a held record and the function and params are the same, the chain resumes
    // at the failed step; a change to either starts over from the first request.
    if (heldRecord_ && function == heldFunction_ && params == heldParams_ && failed_ != Step::None) {
        resume();
        return;
    }
    heldFunction_ = function;
    heldParams_ = params;
    start(ApiCall(function, params));
}

void LoginBootstrap::run(Step step) {
    if (running_) return;
    running_ = true;
    // Cleared here so that a step which now succeeds no longer reads as failed.
    failed_ = Step::None;
    if (road_.hudView) ProgressHUD::show(road_.hudView);
    switch (step) {
    case Step::Record: sendRecord(); break;
    case Step::MainInfo: loadMainInfo(); break;
    case Step::BaseUserInfo: loadBaseUserInfo(); break;
    case Step::None: break;
    }
}

void LoginBootstrap::sendRecord() {
    // The handlers hold the chain until its reply arrives, even if its screen lets go.
    auto self = shared_from_this();
    ApiCall(*first_).send(
        [self](const Value& data) {
            if (self->holds()) {
                self->heldRecord_ = data[kRecordKey];
            } else {
                RecordStore::shared().set(RecordStore::kUserInfo, data[kRecordKey]);
            }
            if (self->road_.loadsMainInfo) {
                self->loadMainInfo();
            } else {
                self->loadBaseUserInfo();
            }
        },
        [self](const ApiReply& reply) { self->fail(Step::Record, reply.error_msg()); },
        [self](const HttpError&) { self->fail(Step::Record, ApiCall::kNoNetwork); });
}

void LoginBootstrap::loadMainInfo() {
    // While holding, the store does not yet have the new record, so the city is read from the held
    // record.
    const Value record = heldRecord_ ? *heldRecord_ : RecordStore::shared().userInfo();
    const Value city = city_ ? *city_ : record["city"];
    auto self = shared_from_this();
    auto next = [self] {
        if (self->road_.loadsBaseUserInfo) {
            self->loadBaseUserInfo();
        } else {
            self->succeed();
        }
    };
    // A blank city skips the request and goes straight to the next step.
    if (city.isBlank()) {
        next();
        return;
    }
    RecordLoads::mainInfoCall(city, road_.mainInfoVersion)
        .send(
            [self, next](const Value& mainInfo) {
                if (self->holds()) {
                    self->heldMainInfo_ = mainInfo;
                } else {
                    RecordLoads::storeMainInfo(mainInfo);
                }
                next();
            },
            [self](const ApiReply& reply) { self->fail(Step::MainInfo, reply.error_msg()); },
            [self](const HttpError&) { self->fail(Step::MainInfo, ApiCall::kNoNetwork); });
}

void LoginBootstrap::loadBaseUserInfo() {
    auto self = shared_from_this();
    RecordLoads::baseUserInfoCall().send(
        [self](const Value& baseUserInfo) {
            if (self->holds()) {
                self->heldBaseUserInfo_ = baseUserInfo;
            } else {
                RecordLoads::storeBaseUserInfo(baseUserInfo);
            }
            self->succeed();
        },
        [self](const ApiReply& reply) { self->fail(Step::BaseUserInfo, reply.error_msg()); },
        [self](const HttpError&) { self->fail(Step::BaseUserInfo, self->road_.baseUserInfoNoNetwork); });
}

void LoginBootstrap::succeed() {
    if (holds()) commitHeld();
    // With no delay, the chain ends at once; otherwise the indicator stays up until the timer
    // calls end().
    if (road_.endDelay <= 0) {
        end();
        return;
    }
    timers_.after(road_.endDelay, bindWeak(this, &LoginBootstrap::end));
}

void LoginBootstrap::commitHeld() {
    // The user record goes first: "oldlogin" makes its listeners read it before the rest is stored.
    if (heldRecord_) RecordStore::shared().set(RecordStore::kUserInfo, *heldRecord_);
    NotificationCenter::defaultCenter().post(AppNotifications::kOldLogin);
    if (heldMainInfo_) RecordLoads::storeMainInfo(*heldMainInfo_);
    if (heldBaseUserInfo_) RecordLoads::storeBaseUserInfo(*heldBaseUserInfo_);
    heldRecord_.reset();
    heldMainInfo_.reset();
    heldBaseUserInfo_.reset();
}

void LoginBootstrap::end() {
    if (road_.hudView) ProgressHUD::hide(road_.hudView);
    // Cleared before `finished` runs, so the end action may start the chain again.
    running_ = false;
    if (road_.finished) road_.finished();
}

void LoginBootstrap::fail(Step step, const std::string& text) {
    if (road_.hudView) ProgressHUD::hide(road_.hudView);
    running_ = false;
    failed_ = step;
    if (road_.showFailure) road_.showFailure(text);
}
