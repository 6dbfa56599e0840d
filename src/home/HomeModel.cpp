/*
 * Decides home's reloads and holds its data. Each screen event returns a Reload: what to redraw, a
 * flag that only subjectChanged sets, and which loads to start. Loaded data comes back through the
 * arrived methods, which store it and say what to redraw. readRecord fixes the subject shown from
 * the stored user record, and recordMovedOn compares that choice with the record now, turning an
 * appearance or a user record load into a full subject change. The table's rows, the book rows and
 * the push, upgrade and feedback values are read from this state and the record store.
 */
#include "home/HomeModel.h"

#include "catalogue/PointRowLayout.h"
#include "core/KeyedLookup.h"
#include "core/RecordStore.h"
#include "core/WholeNumber.h"
#include "platform/UsingPlatform.h"

namespace {

struct BookEntry {
    const char* title;
    const char* unit;
    const char* screen;
};
constexpr BookEntry kBooks[HomeModel::kBookCount] = {
    {"我的错题", "道", "MyWrongQuestVC"}, {"我的收藏", "道", "MyCollectVC"}, {"我的笔记", "条", "MyNotesVC"}};

}  // namespace

HomeModel::Reload HomeModel::built() {
    readRecord();
    // The build loads no projects; appeared asks for them.
    return {Redraw::Nothing, false, {Load::Banners, Load::Situation}};
}

HomeModel::Reload HomeModel::appeared() {
    // An exam or subject changed since the last read turns the appearance into a full subject
    // change.
    if (recordMovedOn()) return subjectChanged();
    return {Redraw::Nothing, false, {Load::Situation, Load::Projects}};
}

HomeModel::Reload HomeModel::userReloaded() {
    // Emptying the projects makes the next non-empty arrival a fade-in.
    projects_ = Value::array();
    return {Redraw::Projects, false, {Load::Projects, Load::UserRecord}};
}

HomeModel::Reload HomeModel::subjectChanged() {
    projects_ = Value::array();
    readRecord();
    return {Redraw::Everything, true, {Load::Banners, Load::Situation, Load::Projects}};
}

const Value& HomeModel::userInfo() { return RecordStore::shared().userInfo(); }

namespace {

// An exam A and a subject B give A/B, the text compared to find a changed record.
std::string subjectOf(const Value& record) { return record["exam"].shownText() + "/" + record["subject"].shownText(); }

}  // namespace

bool HomeModel::recordMovedOn() const { return subjectOf(userInfo()) != shownSubject_; }

void HomeModel::readRecord() {
    RecordStore& store = RecordStore::shared();
    const Value& record = store.userInfo();
    shownSubject_ = subjectOf(record);
    const std::string subjectKey = record["subject"].shownText();
    // shownSubject_ is already updated, so a record without a subject does not count as moved on
    // at the next check.
    if (subjectKey.empty()) {
        // Without a subject the one chosen before (none at first) stays.
        title_ = kNoSubjectTitle;
        return;
    }
    const Value exams = KeyedLookup::byText(store.examStructure(), "k");
    subject_ = KeyedLookup::byText(exams[record["exam"].shownText()]["subjects"], "k")[subjectKey];
    title_ = subject_["n"].shownText();
}

HomeModel::Redraw HomeModel::situationArrived(const Value& data) {
    // A missing or non-list subjects value becomes an empty progress list.
    progressList_ = data["subjects"].isArray() ? data["subjects"] : Value::array();
    wrongs_ = wholeNumber(data["user_wrongs"]);
    notes_ = wholeNumber(data["user_note"]);
    collects_ = wholeNumber(data["user_collect"]);
    return Redraw::Figures;
}

HomeModel::Redraw HomeModel::projectsArrived(const Value& data) {
    // An empty or non-list answer keeps the projects already held.
    if (!data.isArray() || data.items().empty()) return Redraw::Nothing;
    const bool wasEmpty = projects_.items().empty();
    projects_ = data;
    return wasEmpty ? Redraw::ProjectsFadeIn : Redraw::Projects;
}

HomeModel::Reload HomeModel::userRecordArrived() {
    if (recordMovedOn()) return subjectChanged();
    return {};
}

int HomeModel::numberOfRows(int section) const {
    switch (section) {
    case Projects: return projects_.items().empty() ? 0 : 1;
    case Chapters: return static_cast<int>(chapters().count());
    // Any other section holds kBookCount book rows.
    default: return kBookCount;
    }
}

Value HomeModel::chapters() const { return subject_["points"].isArray() ? subject_["points"] : Value::array(); }

HomeModel::Book HomeModel::book(int row) const {
    if (row < 0 || row >= kBookCount) return {};
    const BookEntry& entry = kBooks[row];
    // Row 0 counts wrongs, row 1 collects and row 2 notes: a wrongs count of 5 shows 5道.
    const std::string& count = row == 0 ? wrongs_ : row == 1 ? collects_ : notes_;
    return {entry.title, count + entry.unit, entry.screen};
}

Value HomeModel::subjectPoints() const { return PointRowLayout::subjectPoints(progressList_, userInfo()["subject"]); }

DetailPageModel::Inputs HomeModel::chapterPage(int row) const {
    // The chapters carry their own exam weights: the page's structure is the list they come from.
    return DetailPageModel::inputsFor(chapter(row), subjectPoints(), chapters());
}

std::set<std::string> HomeModel::pushTags() const { return {userInfo()["city"].shownText()}; }

std::string HomeModel::pushAlias() const { return RecordStore::shared().baseUserInfo()["uid"].shownText(); }

std::optional<HomeModel::UpgradeNotice> HomeModel::upgradeNotice() const {
    const Value tip = RecordStore::shared().baseData()["update_tip"];
    if (!tip["is_show"].boolValue()) return std::nullopt;
    return UpgradeNotice{tip["tip_title"].shownText(), tip["tip_content"].shownText()};
}

Value HomeModel::promptContent() const { return RecordStore::shared().baseData()["placeholder_text"]; }

std::string HomeModel::feedbackAddress() const {
    return RecordStore::shared().baseData()["webview_url"]["feedback"].shownText() + "?uid=" + pushAlias();
}
