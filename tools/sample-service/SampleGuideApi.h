#pragma once
// The guides' API function of the sample service: get_guide_msg_list {guide_category_key, last_msgid}
// answers a page of a category's messages, the first for a blank last_msgid, else the page after that
// message. A key that names no category, or a cursor that is not one of the category's messages, is
// refused.

#include "SampleApi.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleStore;

class SampleGuideApi {
public:
    explicit SampleGuideApi(SampleStore& store) : store_(store) {}

    Value getGuideMsgList(const SampleApi::Fields& fields);

private:
    SampleStore& store_;
};
