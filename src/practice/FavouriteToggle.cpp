/*
 * Guards each question with its key in a shared busy set: the key goes in before the request and
 * is removed by `done`, which the success path calls and which is also handed to alsoWhenNoData.
 */
#include "practice/FavouriteToggle.h"

#include "core/ApiCall.h"
#include "core/BannerRoute.h"
#include "practice/QuestionLookups.h"

bool FavouriteToggle::isBusy(const Value& qid) const { return busy_->contains(QuestionLookups::keyFor(qid)); }

void FavouriteToggle::toggle(const std::shared_ptr<QuestionLookups>& lookups, const Value& qid,
                             const std::shared_ptr<ViewController>& screen, const std::function<void()>& changed) {
    const std::string key = QuestionLookups::keyFor(qid);
    // A second tap while the key is in the set returns here, so no second request is sent.
    if (!busy_->insert(key).second) return;
    const bool wanted = !lookups->isCollected(qid);
    const BannerRoute banners(screen);
    // The lambda holds the shared set itself rather than this object, so it can still clear the
    // key after the toggle object is gone.
    auto done = [busy = busy_, key, changed] {
        busy->erase(key);
        if (changed) changed();
    };
    ApiCall("edit_user_collect", Value::dictionary({{"qid", key}, {"type", wanted ? 1 : 0}}))
        .forScreen(screen)
        .alsoWhenNoData(done)
        .send([lookups, qid, wanted, banners, done](const Value&) {
            lookups->setCollect(qid, wanted);
            done();
            banners.showSuccess(wanted ? kAdded : kRemoved);
        });
}
