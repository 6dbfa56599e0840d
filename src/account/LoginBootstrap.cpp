#include "account/LoginBootstrap.h"

#include "core/AppUtils.h"
#include "core/RecordLoads.h"
#include "core/RecordStore.h"
#include "platform/ui/ProgressHUD.h"

namespace {
constexpr const char* kRecordKey = "userinfo";
}

std::shared_ptr<LoginBootstrap> LoginBootstrap::make(Road road) {
    return std::shared_ptr<LoginBootstrap>(new LoginBootstrap(std::move(road)));
}

void LoginBootstrap::start(ApiCall first, std::optional<Value> city) {
    if (running_) return;
    first_ = std::move(first);
    city_ = std::move(city);
    first_->needsRecord(kRecordKey);
    run(Step::Record);
}

void LoginBootstrap::startAtMainInfo() {
    city_.reset();
    run(Step::MainInfo);
}

void LoginBootstrap::startAtBaseUserInfo() { run(Step::BaseUserInfo); }

void LoginBootstrap::resume() {
    if (failed_ == Step::None || (failed_ == Step::Record && !first_)) return;
    run(failed_);
}

void LoginBootstrap::run(Step step) {
    if (running_) return;
    running_ = true;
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
    auto self = shared_from_this();
    ApiCall(*first_).send(
        [self](const Value& data) {
            AppUtils::setConfigure(RecordStore::kUserInfo, data[kRecordKey]);
            self->loadMainInfo();
        },
        [self](const ApiReply& reply) { self->fail(Step::Record, reply.error_msg()); },
        [self](const HttpError&) { self->fail(Step::Record, ApiCall::kNoNetwork); });
}

void LoginBootstrap::loadMainInfo() {
    const Value city = city_ ? *city_ : AppUtils::getConfigureWithName(RecordStore::kUserInfo)["city"];
    if (city.isBlank()) {
        loadBaseUserInfo();
        return;
    }
    auto self = shared_from_this();
    RecordLoads::loadMainInfo(
        city, std::string(), [self](const Value&) { self->loadBaseUserInfo(); },
        [self](const ApiReply& reply) { self->fail(Step::MainInfo, reply.error_msg()); },
        [self](const HttpError&) { self->fail(Step::MainInfo, ApiCall::kNoNetwork); });
}

void LoginBootstrap::loadBaseUserInfo() {
    auto self = shared_from_this();
    RecordLoads::loadBaseUserInfo(
        [self](const Value&) {
            if (self->road_.hudView) ProgressHUD::hide(self->road_.hudView);
            self->running_ = false;
            if (self->road_.finished) self->road_.finished();
        },
        [self](const ApiReply& reply) { self->fail(Step::BaseUserInfo, reply.error_msg()); },
        [self](const HttpError&) { self->fail(Step::BaseUserInfo, kBaseInfoNoNetwork); });
}

void LoginBootstrap::fail(Step step, const std::string& text) {
    if (road_.hudView) ProgressHUD::hide(road_.hudView);
    running_ = false;
    failed_ = step;
    if (road_.showFailure) road_.showFailure(text);
}
