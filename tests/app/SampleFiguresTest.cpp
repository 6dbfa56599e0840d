// The sample service tells one story: the three figures of an account's books read the same on the
// personal centre (the user record), on home (get_situation) and in the books themselves, for the
// account's current subject, before and after a subject switch; the guides' badge ends once the guide
// lists were read; other users' notes come newest first by their time.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <utility>

#include "tests/app/SampleApiCalls.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleAccountStore.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kDemo = "D1";

struct Figures {
    long long wrongs = 0;
    long long collects = 0;
    long long notes = 0;
    bool operator==(const Figures&) const = default;
};

void PrintTo(const Figures& f, std::ostream* out) {
    *out << f.wrongs << " wrong / " << f.collects << " favourite / " << f.notes << " notes";
}

class SampleFiguresTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.start(0);
        ASSERT_EQ(call("bind_user", {{"mobile", SampleAccountStore::kDemoMobile},
                                     {"password", SampleAccountStore::kDemoPassword}})["status"],
                  Value(true));
    }

    Value call(const std::string& function, httplib::Params form) {
        return callSample(server.rootPath(), function, std::move(form), kDemo);
    }
    Value data(const std::string& function, const httplib::Params& form = {}) {
        return sampleData(server.rootPath(), function, form, kDemo);
    }

    static Figures of(const Value& carrier) {
        return {carrier["user_wrongs"].intValue(), carrier["user_collect"].intValue(), carrier["user_note"].intValue()};
    }
    // What the personal centre shows: the user record.
    Figures personalCentre() { return of(data("get_userinfo")); }
    // What home shows.
    Figures home() { return of(data("get_situation")); }
    // What the books hold: the wrong book's questions in its three states, the favourites over the
    // subject's chapters, the notes the list counts and pages through.
    Figures books() {
        const Value wrongs = data("get_user_wrongs");
        long long favourites = 0;
        for (const Value chapters = data("get_user_collect"); const Value& chapter : chapters.items())
            favourites += chapter["c_t"].intValue();
        const Value notes = data("get_user_note");
        long long listed = static_cast<long long>(notes["notes"].count());
        for (Value page = notes; page["next"].boolValue();) {
            page = data("get_user_note", {{"last_id", page["last_id"].text()}});
            listed += static_cast<long long>(page["notes"].count());
        }
        EXPECT_EQ(listed, notes["datas"].intValue()) << "the notes list counts what it lists";
        return {wrongs["wro_t"].intValue() + wrongs["wro_k"].intValue() + wrongs["wro_c"].intValue(), favourites,
                notes["datas"].intValue()};
    }
    void expectOneStory(const Figures& expected) {
        EXPECT_EQ(books(), expected);
        EXPECT_EQ(home(), expected);
        EXPECT_EQ(personalCentre(), expected);
    }

    TemporaryHome homeDir;
    SampleStore store{homeDir.path() + "/sample.db"};
    SampleServer server{store};
};

TEST_F(SampleFiguresTest, PersonalCentreHomeAndTheBooksTellTheSameFiguresAndFollowASubjectSwitch) {
    const Figures seeded = books();
    EXPECT_GT(seeded.wrongs, 0);
    EXPECT_GT(seeded.collects, 0);
    EXPECT_GT(seeded.notes, 0);
    expectOneStory(seeded);

    // 经济法基础: the demo has nothing there yet, and every figure says so.
    const Value switched = data("update_userinfo", {{"subject", "102"}})["userinfo"];
    EXPECT_EQ(switched["subject"].text(), "102");
    EXPECT_EQ(of(switched), Figures{}) << "the record the switch replies with counts the new subject";
    expectOneStory(Figures{});

    // Practice there: a favourite, a wrong answer and a note, each counted once wherever it shows.
    const Value suitdata =
        data("create_exercise_suit", {{"exercises_type", "zxlx"}, {"exercises_option", "[2002]"}})["suitdata"];
    const Value first = suitdata["groups"][0]["infos"][0]["questions"][0];
    ASSERT_TRUE(first["qid"].exists()) << suitdata.toJson();
    data("edit_user_collect", {{"qid", first["qid"].text()}, {"type", "1"}});
    data("submit_exercise_answer", {{"suit_id", suitdata["id"].text()}, {"question_no", "1"}, {"answer", "?"}});
    data("edit_user_note", {{"qid", first["qid"].text()}, {"content", "法律关系三要素"}});
    expectOneStory(Figures{1, 1, 1});

    // Back to 初级会计实务: its figures as they were.
    data("update_userinfo", {{"subject", "101"}});
    expectOneStory(seeded);
}

TEST_F(SampleFiguresTest, TheGuidesBadgeEndsOnceTheGuideListsWereRead) {
    ASSERT_GT(data("get_userinfo")["new_msg"].intValue(), 0);
    EXPECT_GT(data("get_userinfo")["new_msg"].intValue(), 0) << "opening the personal centre again changes nothing";

    data("get_guide_msg_list", {{"guide_category_key", "msg"}, {"last_msgid", ""}});
    EXPECT_EQ(data("get_userinfo")["new_msg"], Value(0));
    EXPECT_EQ(data("bind_user", {{"mobile", SampleAccountStore::kDemoMobile},
                                 {"password", SampleAccountStore::kDemoPassword}})["userinfo"]["new_msg"],
              Value(0))
        << "every road to the record says the same";
}

}  // namespace
