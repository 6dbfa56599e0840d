// Home's model without a view: the reload choreography of each moment, replies that replace what they
// bring (a second project list never adds to the first), the subject and its chapters from the stored
// records, and the first build's duties.

#include "home/HomeModel.h"

#include <gtest/gtest.h>

#include "core/AppUtils.h"
#include "core/RecordStore.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/TestEnvironment.h"
#include "platform/UsingPlatform.h"

namespace {

using Load = HomeModel::Load;
using Redraw = HomeModel::Redraw;
using Loads = std::vector<Load>;

// The given text serves as both the id and the stitle.
Value project(const char* stitle) { return Value::dictionary({{"id", stitle}, {"stitle", stitle}}); }

class HomeModelTest : public ::testing::Test {
protected:
    // Runs before every test and fills the shared record store with one exam, E1, holding two
    // subjects. Only S1 has chapters. Chapter "102 " carries a trailing space and has no "es"
    // weight, and S2 has no points at all.
    void SetUp() override {
        // The chapters carry their exam weights in the stored exam structure.
        const Value chapters = Value::array({Value::dictionary({{"id", "101"}, {"n", "会计概述"}, {"es", "12"}}),
                                             Value::dictionary({{"id", "102 "}, {"n", "资产"}})});
        const Value exams = Value::array({Value::dictionary(
            {{"k", "E1"},
             {"subjects", Value::array({Value::dictionary({{"k", "S1"}, {"n", "初级会计实务"}, {"points", chapters}}),
                                        Value::dictionary({{"k", "S2"}, {"n", "经济法基础"}})})}})});
        RecordStore::shared().set(RecordStore::kMainInfo, Value::dictionary({{"exam_structure", exams}}));
        storeUser("S1");
    }
    // Overwrites the stored user record, keeping exam E1 and city 1101, so that a test can switch
    // subjects.
    static void storeUser(const char* subject) {
        RecordStore::shared().set(RecordStore::kUserInfo,
                                  Value::dictionary({{"exam", "E1"}, {"subject", subject}, {"city", "1101"}}));
    }

    // These members are declared before `model`, so they are constructed before it and destroyed
    // after it.
    TemporaryHome home;
    TestEnvironment environment;
    HomeModel model;
};

TEST_F(HomeModelTest, EachMomentSendsItsLoadsInOrderAndRedrawsWhatItEmptied) {
    struct Case {
        const char* moment;
        HomeModel::Reload reload;
        Redraw redraw;
        bool dropsBanners;
        Loads loads;
    };
    model.built();
    model.projectsArrived(Value::array({project("冲刺卷")}));
    // A braced list evaluates left to right, so the moments run in table order: appeared, then
    // reloaduser, then updatesub.
    const Case cases[] = {
        {"appeared", model.appeared(), Redraw::Nothing, false, {Load::Situation, Load::Projects}},
        {"reloaduser", model.userReloaded(), Redraw::Projects, false, {Load::Projects, Load::UserRecord}},
        {"updatesub",
         model.subjectChanged(),
         Redraw::Everything,
         true,
         {Load::Banners, Load::Situation, Load::Projects}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        EXPECT_EQ(c.reload.redraw, c.redraw);
        EXPECT_EQ(c.reload.dropsBanners, c.dropsBanners);
        EXPECT_EQ(c.reload.loads, c.loads);
    }
    EXPECT_EQ(model.numberOfRows(HomeModel::Projects), 0) << "the list emptied until its reply";

    HomeModel fresh;
    // A fresh model's first build loads the banners and the situation, but not the projects.
    const HomeModel::Reload first = fresh.built();
    EXPECT_EQ(first.loads, (Loads{Load::Banners, Load::Situation}));
    EXPECT_EQ(first.redraw, Redraw::Nothing);
}

TEST_F(HomeModelTest, AProjectListReplacesTheShownOneAndAnEmptyOneLeavesIt) {
    model.built();
    const Value both = Value::array({project("冲刺卷"), project("真题库")});
    // An empty list and a non-list reply both change nothing.
    EXPECT_EQ(model.projectsArrived(Value::array()), Redraw::Nothing);
    EXPECT_EQ(model.projectsArrived(Value::dictionary()), Redraw::Nothing);
    EXPECT_EQ(model.numberOfRows(HomeModel::Projects), 0);
    // The first non-empty list fills an empty section and fades in. The same list again only
    // redraws.
    EXPECT_EQ(model.projectsArrived(both), Redraw::ProjectsFadeIn);
    EXPECT_EQ(model.projectsArrived(both), Redraw::Projects);
    EXPECT_EQ(model.projects().count(), 2u) << "a second reply replaces, never adds";
    EXPECT_EQ(model.projectsArrived(Value::array()), Redraw::Nothing);
    EXPECT_EQ(model.projects().count(), 2u);
    // Two projects give one row, which `project(1)` reads as the second project. Index 2 is past
    // the list and comes back missing.
    EXPECT_EQ(model.numberOfRows(HomeModel::Projects), 1);
    EXPECT_EQ(model.project(1)["stitle"].text(), "真题库");
    EXPECT_TRUE(model.project(2).isMissing());

    // reloaduser empties the list, so the next arrival fades in again.
    model.userReloaded();
    EXPECT_EQ(model.projectsArrived(both), Redraw::ProjectsFadeIn) << "refilled after reloaduser emptied it";
}

TEST_F(HomeModelTest, SubjectChaptersAndFiguresComeFromTheRecordsAndTheSituation) {
    model.built();
    EXPECT_EQ(model.title(), "初级会计实务");
    EXPECT_EQ(model.numberOfRows(HomeModel::Chapters), 2);
    // Before any situation reply, the first book's count shows "0道".
    EXPECT_EQ(model.book(0).detail, "0道");

    // Per-chapter figures are keyed by the subject "S1" and by the chapter ids.
    const Value statistics = Value::array(
        {Value::dictionary({{"k", "S1"},
                            {"points", Value::array({Value::dictionary({{"id", "101"}, {"tot_r", 40}}),
                                                     Value::dictionary({{"id", "102"}, {"tot_r", 60}})})}})});
    EXPECT_EQ(model.situationArrived(Value::dictionary(
                  {{"subjects", statistics}, {"user_wrongs", 12}, {"user_collect", "3"}, {"user_note", 4}})),
              Redraw::Figures);
    EXPECT_EQ(model.book(0).title, "我的错题");
    EXPECT_EQ(model.book(0).detail, "12道");
    EXPECT_EQ(model.book(1).detail, "3道");
    EXPECT_EQ(model.book(2).detail, "4条");
    EXPECT_EQ(model.book(2).screen, "MyNotesVC");
    // The books end after three entries, so the fourth has an empty title.
    EXPECT_TRUE(model.book(3).title.empty());

    const DetailPageModel::Inputs first = model.chapterPage(0);
    // 40 is the tot_r stored for chapter id "101".
    EXPECT_EQ(first.fatherPercent, 40);
    EXPECT_EQ(first.ltlDic["es"].text(), "12");
    // The second chapter's id carries a space: found trimmed for its percent, not as sent for its entry.
    const DetailPageModel::Inputs second = model.chapterPage(1);
    EXPECT_EQ(second.fatherPercent, 60);
    EXPECT_TRUE(second.needotherData.isMissing());

    // Without a subject the title says so and the chapters chosen before stay.
    storeUser("");
    model.subjectChanged();
    EXPECT_EQ(model.title(), "综合");
    EXPECT_EQ(model.numberOfRows(HomeModel::Chapters), 2);
    // S2 has no points in the exam structure, so choosing it leaves no chapter rows.
    storeUser("S2");
    model.subjectChanged();
    EXPECT_EQ(model.title(), "经济法基础");
    EXPECT_EQ(model.numberOfRows(HomeModel::Chapters), 0);
}

TEST_F(HomeModelTest, TheStoredRecordIsReadWhereverItIsUsedAndAnotherSubjectInItRebuildsHome) {
    model.built();
    // Another road stores a new record: home reads it, no copy of its own stands in the way.
    RecordStore::shared().set(RecordStore::kUserInfo,
                              Value::dictionary({{"exam", "E1"}, {"subject", "S1"}, {"city", "3100"}}));
    // The city comes from the store as it is now, not from the record present at build time.
    EXPECT_EQ(model.userInfo()["city"].text(), "3100");
    EXPECT_EQ(model.pushTags(), std::set<std::string>{"3100"});
    EXPECT_EQ(model.userRecordArrived().redraw, Redraw::Nothing) << "the same subject: nothing to redraw";

    struct Case {
        const char* moment;
        // A pointer to a member function, so each row runs a different moment on the same model.
        HomeModel::Reload (HomeModel::*reload)();
    };
    for (const Case& c :
         {Case{"the loaded record", &HomeModel::userRecordArrived}, Case{"appearing again", &HomeModel::appeared}}) {
        SCOPED_TRACE(c.moment);
        // The subject flips every round: the first round stores S2 because the title is S1's name,
        // and the second round stores S1 again. Each moment therefore sees a changed subject.
        storeUser(model.title() == "经济法基础" ? "S1" : "S2");
        const std::string before = model.title();
        const HomeModel::Reload reload = (model.*c.reload)();
        EXPECT_NE(model.title(), before);
        EXPECT_EQ(reload.redraw, Redraw::Everything);
        EXPECT_EQ(reload.loads, (Loads{Load::Banners, Load::Situation, Load::Projects}));
    }
}

TEST_F(HomeModelTest, FirstBuildDutiesReadTheCommonInformation) {
    // The base user info supplies the uid that the feedback address and push alias read.
    AppUtils::sharedAppUtils().setBaseUserInfo(Value::dictionary({{"uid", "u7"}}));
    model.built();
    // No base data has been stored yet, so no notice comes back.
    EXPECT_FALSE(model.upgradeNotice());
    RecordStore::shared().set(
        RecordStore::kBaseData,
        Value::dictionary(
            {{"update_tip", Value::dictionary({{"is_show", "1"}, {"tip_title", "新版本"}, {"tip_content", "更快"}})},
             {"webview_url", Value::dictionary({{"feedback", "http://127.0.0.1/feedback"}})}}));
    const auto notice = model.upgradeNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title, "新版本");
    EXPECT_EQ(notice->message, "更快");
    // The stored feedback address gets the uid appended as a query parameter: "?uid=u7".
    EXPECT_EQ(model.feedbackAddress(), "http://127.0.0.1/feedback?uid=u7");
    // The push tags come from the city in the user record SetUp stored.
    EXPECT_EQ(model.pushTags(), std::set<std::string>{"1101"});
    EXPECT_EQ(model.pushAlias(), "u7");
}

}  // namespace
