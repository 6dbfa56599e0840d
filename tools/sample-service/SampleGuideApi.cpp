/*
 * Asks the guide store for a page of messages and turns its outcome into a success or a refusal
 * envelope.
 */
#include "SampleGuideApi.h"

#include "SampleGuideStore.h"
#include "SampleReply.h"
#include "SampleStore.h"

Value SampleGuideApi::getGuideMsgList(const SampleApi::Fields& fields) {
    const SampleGuideStore::Page page = store_.guides().messagePage(
        SampleReply::text(fields, "guide_category_key"), SampleReply::text(fields, "last_msgid"), store_.rootPath());
    switch (page.outcome) {
    case SampleGuideStore::PageOutcome::NoCategory: return SampleReply::refusal("没有这个指南分类");
    case SampleGuideStore::PageOutcome::NoMessage: return SampleReply::refusal("没有这条消息");
    case SampleGuideStore::PageOutcome::Page: break;
    }
    // The lists were read: the guides' badge of the personal centre has nothing more to say.
    if (const std::string clientcode = SampleReply::text(fields, "clientcode"); !clientcode.empty())
        store_.accounts().messagesRead(clientcode);
    return SampleReply::success(page.data);
}
