// The sample service tells one story: the three figures of an account's books read the same on the
// personal centre (the user record), on home (get_situation) and in the books themselves, for the
// account's current subject, before and after a subject switch; every other figure the app shows is
// what the account's recorded answers imply, for the demo account, a new account and a guest alike;
// the guides' badge ends once the guide lists were read; other users' notes come newest first by their
// time.

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/SampleApiCalls.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleAccountStore.h"
#include "tools/sample-service/SampleDatabase.h"
#include "tools/sample-service/SampleQuestionBank.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

// The client code every call defaults to; SetUp signs it in to the demo account.
constexpr const char* kDemo = "D1";

// The three counts each page must agree on. Fields start at zero, so Figures{} means all zero, and
// the defaulted == lets EXPECT_EQ compare them.
struct Figures {
    long long wrongs = 0;
    long long collects = 0;
    long long notes = 0;
    bool operator==(const Figures&) const = default;
};

// googletest finds this through argument-dependent lookup in the same namespace, so failures print
// the three counts.
void PrintTo(const Figures& f, std::ostream* out) {
    *out << f.wrongs << " wrong / " << f.collects << " favourite / " << f.notes << " notes";
}

class SampleFiguresTest : public ::testing::Test {
protected:
    // The ASSERT stops the test if the demo sign-in fails, since every default call relies on it.
    void SetUp() override {
        server.start(0);
        ASSERT_EQ(call("bind_user", {{"mobile", SampleAccountStore::kDemoMobile},
                                     {"password", SampleAccountStore::kDemoPassword}})["status"],
                  Value(true));
    }

    Value call(const std::string& function, httplib::Params form, const std::string& client = kDemo) {
        return callSample(server.rootPath(), function, std::move(form), client);
    }
    Value data(const std::string& function, const httplib::Params& form = {}, const std::string& client = kDemo) {
        return sampleData(server.rootPath(), function, form, client);
    }

    // Reads the three counts from any reply that carries them: the user record, get_situation or
    // an update's userinfo.
    static Figures of(const Value& carrier) {
        return {carrier["user_wrongs"].intValue(), carrier["user_collect"].intValue(), carrier["user_note"].intValue()};
    }
    // What the personal centre shows: the user record.
    Figures personalCentre(const std::string& client = kDemo) { return of(data("get_userinfo", {}, client)); }
    // What home shows.
    Figures home(const std::string& client = kDemo) { return of(data("get_situation", {}, client)); }
    // What the books hold: the wrong book's questions in its three states, the favourites over the
    // subject's chapters, the notes the list counts and pages through.
    Figures books(const std::string& client = kDemo) {
        // The wrong count is the sum of the wrong book's three state counts.
        const Value wrongs = data("get_user_wrongs", {}, client);
        long long favourites = 0;
        // Favourites are summed over the chapters' c_t counts.
        for (const Value chapters = data("get_user_collect", {}, client); const Value& chapter : chapters.items())
            favourites += chapter["c_t"].intValue();
        const Value notes = data("get_user_note", {}, client);
        long long listed = static_cast<long long>(notes["notes"].count());
        // Pages through the notes with last_id while next is true, adding each page's notes.
        for (Value page = notes; page["next"].boolValue();) {
            page = data("get_user_note", {{"last_id", page["last_id"].text()}}, client);
            listed += static_cast<long long>(page["notes"].count());
        }
        // The listed total must equal the datas count, which is the count returned.
        EXPECT_EQ(listed, notes["datas"].intValue()) << "the notes list counts what it lists";
        return {wrongs["wro_t"].intValue() + wrongs["wro_k"].intValue() + wrongs["wro_c"].intValue(), favourites,
                notes["datas"].intValue()};
    }
    // Every page must show the same figures: the books, then home, then the personal centre.
    void expectOneStory(const Figures& expected) {
        EXPECT_EQ(books(), expected);
        EXPECT_EQ(home(), expected);
        EXPECT_EQ(personalCentre(), expected);
    }

    // The database lives under the temporary home. homeDir is declared before store, so the path
    // exists when the store opens it.
    std::string database() const { return homeDir.path() + "/sample.db"; }

    TemporaryHome homeDir;
    SampleStore store{database()};
    SampleServer server{store};
};

// What an account's records imply, counted here from the rows the service keeps (its answers in order,
// its favourites and notes) over the question bank's structure, apart from the service's own counting.
class RecordedAnswers {
public:
    // db_ is declared before bank_, so the bank is built over an open database. Rows come in seq
    // order, so the last answer sets latestRight, while everWrong stays true once set. For
    // example, wrong then right gives latestRight true and everWrong true, which counts as
    // consolidated.
    RecordedAnswers(const std::string& databasePath, const std::string& uid) : db_(databasePath), bank_(db_) {
        for (const auto& row :
             db_.query("SELECT qid, is_right FROM practice_answers WHERE clientcode = ? ORDER BY seq", {uid})) {
            Answered& question = answered_[std::stoll(*row[0])];
            question.latestRight = *row[1] == "1";
            question.everWrong = question.everWrong || !question.latestRight;
        }
        for (const auto& row : db_.query("SELECT qid FROM practice_collects WHERE clientcode = ?", {uid}))
            collected_.insert(std::stoll(*row[0]));
        for (const auto& row : db_.query("SELECT qid FROM practice_notes WHERE clientcode = ?", {uid}))
            noted_.insert(std::stoll(*row[0]));
    }

    // Counts over one set of questions: total, answered, right on the last answer, ever wrong,
    // wrong then right, favourite, noted.
    struct Counts {
        long long total = 0, practised = 0, latestRight = 0, everWrong = 0, consolidated = 0, collected = 0, noted = 0;
    };
    // A question that was never answered still counts toward total, collected and noted. A qid
    // listed twice counts twice.
    Counts over(const std::vector<long long>& qids) const {
        Counts c;
        c.total = static_cast<long long>(qids.size());
        for (long long qid : qids) {
            c.collected += collected_.contains(qid) ? 1 : 0;
            c.noted += noted_.contains(qid) ? 1 : 0;
            const auto found = answered_.find(qid);
            if (found == answered_.end()) continue;
            ++c.practised;
            c.latestRight += found->second.latestRight ? 1 : 0;
            c.everWrong += found->second.everWrong ? 1 : 0;
            c.consolidated += found->second.everWrong && found->second.latestRight ? 1 : 0;
        }
        return c;
    }
    Counts subject(const std::string& key) const { return over(bank_.questionsOfSubject(key)); }
    // A point's counts cover every question of its whole subtree.
    Counts point(long long id) const { return over(bank_.questionsOf(bank_.subtree(id))); }
    Counts everything() const {
        std::vector<long long> all;
        for (const auto& question : bank_.questions()) all.push_back(question.qid);
        return over(all);
    }
    // The subject's chapters are children of point 0. The checks compare them by index with home's
    // points, so their order must match.
    std::vector<long long> chapters(const std::string& subject) const {
        std::vector<long long> ids;
        for (const SampleQuestionBank::Point* chapter : bank_.children(0, subject)) ids.push_back(chapter->id);
        return ids;
    }
    // Integer percent, truncated: 1 of 3 gives 33. An empty whole gives 0.
    static long long percent(long long part, long long whole) { return whole > 0 ? part * 100 / whole : 0; }

private:
    struct Answered {
        bool latestRight = false;
        bool everWrong = false;
    };
    SampleDatabase db_;
    SampleQuestionBank bank_;
    std::map<long long, Answered> answered_;
    std::set<long long> collected_;
    std::set<long long> noted_;
};

class SampleAccountFiguresTest : public SampleFiguresTest {
protected:
    // The account's answers in a chapter, as a user gives them: a special practice with the first
    // question right and the next two wrong, a favourite and a note on the first, then a wrong-question
    // practice of the chapter with its first question right.
    void practise(const std::string& client, long long chapter) {
        // The chapter as a bracketed option list, such as "[1001]".
        const std::string option = "[" + std::to_string(chapter) + "]";
        answerSuite(client,
                    data("create_exercise_suit", {{"exercises_type", "zxlx"}, {"exercises_option", option}},
                         client)["suitdata"],
                    {true, false, false}, true);
        // The wrong-question drill's first question is answered right, which consolidates one
        // wrong question per chapter. keep is false, so no second favourite or note is added.
        answerSuite(client,
                    data("create_exercise_suit", {{"exercises_type", "ctgg"}, {"exercises_option", option}},
                         client)["suitdata"],
                    {true}, false);
    }
    // Flattens groups, infos and questions in order. A wrong answer is "?", which matches no key.
    // The ASSERT returns only from this helper.
    void answerSuite(const std::string& client, const Value& suitdata, const std::vector<bool>& rights, bool keep) {
        std::vector<Value> questions;
        for (const Value groups = suitdata["groups"]; const Value& group : groups.items())
            for (const Value infos = group["infos"]; const Value& info : infos.items())
                for (const Value list = info["questions"]; const Value& question : list.items())
                    questions.push_back(question);
        ASSERT_GE(questions.size(), rights.size()) << suitdata.toJson();
        for (std::size_t i = 0; i < rights.size(); ++i) {
            std::string right;
            for (const Value keys = questions[i]["correct"]; const Value& key : keys.items())
                right += (right.empty() ? "" : ",") + key.text();
            data("submit_exercise_answer",
                 {{"suit_id", suitdata["id"].text()},
                  {"question_no", questions[i]["no"].text()},
                  {"answer", rights[i] ? right : "?"}},
                 client);
        }
        // Only the first question gets the favourite and the note.
        if (!keep) return;
        data("edit_user_collect", {{"qid", questions[0]["qid"].text()}, {"type", "1"}}, client);
        data("edit_user_note", {{"qid", questions[0]["qid"].text()}, {"content", "先记下这一题"}}, client);
    }

    // Every figure the app shows for the account on `client`, whose current subject is `subject`, against
    // what its records imply; `days`: how long ago it was made.
    void expectFiguresOfRecords(const std::string& client, const std::string& subject, long long days) {
        // The records are looked up by the account's uid as clientcode, so every device signed in
        // to the account reads the same rows.
        const std::string uid = data("get_user_baseinfo", {}, client)["uid"].text();
        const RecordedAnswers records(database(), uid);
        // The user record's three figures cover the current subject only, while amount_lt and
        // amount_gg cover every subject.
        const RecordedAnswers::Counts current = records.subject(subject);
        const RecordedAnswers::Counts all = records.everything();

        const Value user = data("get_userinfo", {}, client);
        EXPECT_EQ(user["subject"].text(), subject);
        EXPECT_EQ(of(user), (Figures{current.everWrong, current.collected, current.noted})) << "user record";
        EXPECT_EQ(user["userd_days"].intValue(), days) << "与您相伴";
        EXPECT_EQ(user["amount_lt"].intValue(), all.practised) << "坚持练题";
        EXPECT_EQ(user["amount_gg"].intValue(), all.consolidated) << "巩固错题";
        EXPECT_EQ(books(client), of(user)) << "books";

        const Value situation = data("get_situation", {}, client);
        EXPECT_EQ(of(situation), of(user)) << "get_situation";
        // Picks the current subject's chapters from get_situation. If the subject is missing,
        // chapters stays empty and the count check fails.
        Value chapters;
        for (const Value subjects = situation["subjects"]; const Value& entry : subjects.items())
            if (entry["k"].text() == subject) chapters = entry["points"];
        const std::vector<long long> ids = records.chapters(subject);
        ASSERT_EQ(chapters.count(), ids.size()) << situation.toJson();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE("chapter " + std::to_string(ids[i]));
            const RecordedAnswers::Counts c = records.point(ids[i]);
            const Value chapter = chapters[i];
            EXPECT_EQ(chapter["id"].text(), std::to_string(ids[i]));
            EXPECT_EQ(chapter["exe_c"].intValue(), c.practised) << "home: 练题量";
            EXPECT_EQ(chapter["exe_r"].intValue(), RecordedAnswers::percent(c.practised, c.total));
            EXPECT_EQ(chapter["tot_r"].intValue(), RecordedAnswers::percent(c.latestRight, c.total));
            EXPECT_EQ(chapter["wro_t"].intValue(), c.everWrong);
            EXPECT_EQ(chapter["wro_c"].intValue(), c.consolidated) << "the point page: 已巩固";
            // wro_r is a blank string when the chapter has no wrong question, and otherwise the
            // consolidated share of its wrong questions.
            EXPECT_EQ(chapter["wro_r"],
                      c.everWrong > 0 ? Value(RecordedAnswers::percent(c.consolidated, c.everWrong)) : Value(""))
                << "home: 错题巩固";
            const Value info = data("get_point_info", {{"point_id", std::to_string(ids[i])}}, client);
            EXPECT_EQ(info["exe_c"].intValue(), c.practised) << "the point page: 练题量";
            // Waiting to be consolidated: ever wrong minus consolidated.
            EXPECT_EQ(info["wro_d"].intValue(), c.everWrong - c.consolidated) << "the point page: 待巩固";
        }

        // The side menu's progress, per subject of every exam, is the answered share of that
        // subject's questions.
        for (const Value progress = data("get_subjects_progress", {}, client); const Value& exam : progress.items())
            for (const Value subjects = exam["subjects"]; const Value& entry : subjects.items()) {
                const RecordedAnswers::Counts c = records.subject(entry["k"].text());
                EXPECT_EQ(entry["progress"].intValue(), RecordedAnswers::percent(c.practised, c.total))
                    << "side menu, subject " << entry["k"].text();
            }

        const Value banners = data("get_home_suggest", {}, client)["suggests"];
        ASSERT_GT(banners.count(), 0u);
        // The first banner's URL must end in /banner/practice_ followed by the subject key.
        EXPECT_TRUE(std::regex_search(banners[0]["url"].text(), std::regex("/banner/practice_" + subject + "$")))
            << "home's first banner is its subject's: " << banners.toJson();
    }
};

TEST_F(SampleFiguresTest, PersonalCentreHomeAndTheBooksTellTheSameFiguresAndFollowASubjectSwitch) {
    // The demo account's seeded books must hold something in each figure, so the later checks
    // compare real counts.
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
    // One favourite, one wrong answer and one note, each counted once.
    expectOneStory(Figures{1, 1, 1});

    // Back to 初级会计实务: its figures as they were.
    data("update_userinfo", {{"subject", "101"}});
    // Switching back restores the first subject's figures unchanged.
    expectOneStory(seeded);
}

TEST_F(SampleFiguresTest, TheGuidesBadgeEndsOnceTheGuideListsWereRead) {
    // Reading the record twice leaves the badge unchanged; only reading the msg guide list clears
    // it.
    ASSERT_GT(data("get_userinfo")["new_msg"].intValue(), 0);
    EXPECT_GT(data("get_userinfo")["new_msg"].intValue(), 0) << "opening the personal centre again changes nothing";

    data("get_guide_msg_list", {{"guide_category_key", "msg"}, {"last_msgid", ""}});
    EXPECT_EQ(data("get_userinfo")["new_msg"], Value(0));
    // The bind reply's record shows the cleared badge too.
    EXPECT_EQ(data("bind_user", {{"mobile", SampleAccountStore::kDemoMobile},
                                 {"password", SampleAccountStore::kDemoPassword}})["userinfo"]["new_msg"],
              Value(0))
        << "every road to the record says the same";
}

TEST_F(SampleAccountFiguresTest, EveryFigureIsWhatTheRecordedAnswersImplyAcrossTwoSubjectsForEveryKindOfAccount) {
    std::string code;
    // Captures the verification code from the log line: kCodeDigits characters after "sms code ",
    // which is 9 characters long. code is captured by reference, so the new account's steps read
    // the code set during their send.
    store.accounts().setCodeLog([&code](const std::string& line) {
        const std::size_t at = line.find("sms code ");
        if (at != std::string::npos) code = line.substr(at + 9, SampleAccountStore::kCodeDigits);
    });
    struct Case {
        const char* name;
        const char* client;
        long long days;
        std::function<void(const std::string& client)> become;
    };
    // The cases run in order on distinct clients in one fixture. The demo's day count is compared
    // as given; the other accounts are made during the test, so theirs is 0.
    const Case cases[] = {
        {"demo account", kDemo, 37, [](const std::string&) {}},
        {"new account", "N1", 0,
         [&](const std::string& client) {
             data("update_userinfo", {{"city", "310100"}}, client);
             data("send_mobile_verificationcode", {{"mobile", "13900139001"}}, client);
             data("update_userinfo",
                  {{"mobile", "13900139001"}, {"mobile_verificationcode", code}, {"password", "new2468"}}, client);
             ASSERT_TRUE(data("get_userinfo", {}, client)["registered"].boolValue());
         }},
        {"guest", "G1", 0, [&](const std::string& client) {
             // A guest is made by the city update with bool set to 1; no registration takes place.
             data("update_userinfo", {{"city", "310100"}, {"bool", "1"}}, client);
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.become(c.client);
        const Value start = data("get_userinfo", {}, c.client);
        // Only the accounts made here must start from zero; the demo carries seeded records.
        if (std::string(c.client) != kDemo) {
            EXPECT_EQ(of(start), Figures{}) << "a new account starts at zero";
            EXPECT_EQ(start["amount_lt"], Value(0));
            EXPECT_EQ(start["amount_gg"], Value(0));
        }
        const long long practisedBefore = start["amount_lt"].intValue();
        {
            SCOPED_TRACE("初级会计实务, before answering");
            expectFiguresOfRecords(c.client, "101", c.days);
        }
        // Chapter 1001 of subject 101, then chapter 2001 of subject 102 after the switch.
        practise(c.client, 1001);
        {
            SCOPED_TRACE("初级会计实务, after answering");
            expectFiguresOfRecords(c.client, "101", c.days);
        }
        data("update_userinfo", {{"subject", "102"}}, c.client);
        {
            SCOPED_TRACE("经济法基础, after the switch");
            expectFiguresOfRecords(c.client, "102", c.days);
        }
        practise(c.client, 2001);
        {
            SCOPED_TRACE("经济法基础, after answering");
            expectFiguresOfRecords(c.client, "102", c.days);
        }
        data("update_userinfo", {{"subject", "101"}}, c.client);
        {
            SCOPED_TRACE("初级会计实务 again");
            expectFiguresOfRecords(c.client, "101", c.days);
        }
        const Value end = data("get_userinfo", {}, c.client);
        if (std::string(c.client) != kDemo) {
            // Three questions answered in each of two subjects gives 6. One wrong question made
            // right per subject gives 2.
            EXPECT_EQ(end["amount_lt"], Value(6)) << "three questions in each subject";
            EXPECT_EQ(end["amount_gg"], Value(2)) << "one wrong question made right in each subject";
        } else {
            // The demo started with seeded answers, so only growth is checked.
            EXPECT_GT(end["amount_lt"].intValue(), practisedBefore);
        }
    }
}

TEST_F(SampleFiguresTest, HomesBannersAreThoseOfTheCurrentSubject) {
    struct Case {
        const char* subject;
        const char* first;  // the first banner's page, or nothing but the general one
    };
    for (const Case& c : {Case{"101", "practice_101"}, Case{"102", "practice_102"}, Case{"202", "spring"}}) {
        SCOPED_TRACE(c.subject);
        // The exam is the subject key's first character: "202" gives exam "2".
        const std::string exam = std::string(c.subject).substr(0, 1);
        data("update_userinfo", {{"exam", exam}, {"subject", c.subject}});
        const Value banners = data("get_home_suggest")["suggests"];
        ASSERT_GT(banners.count(), 0u);
        // Subject 202 has no practice banner of its own, so the general banner comes first.
        EXPECT_TRUE(banners[0]["url"].text().ends_with(std::string("/banner/") + c.first)) << banners.toJson();
        for (const Value& banner : banners.items())
            EXPECT_TRUE(banner["url"].text().find("/banner/practice_") == std::string::npos ||
                        banner["url"].text().ends_with(std::string("practice_") + c.subject))
                << "no other subject's practice: " << banners.toJson();
    }
}

}  // namespace
