// The sample service as the app meets it: the wire format (decoded with the app's own decoder), the
// versioned-fetch rule, a function table that points back at the service, and state kept in its
// database across restarts.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/ColorModel.h"
#include "core/ReplyDecoder.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleApi.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"

namespace {

// One running sample service over a database file that outlives it, so a test can restart it.
class RunningService {
public:
    explicit RunningService(const std::string& database) : store_(database), server_(store_) { server_.start(0); }

    std::string root() const { return server_.rootPath(); }
    SampleStore& store() { return store_; }

    // Posts the form to a full URL and decodes the reply as the app does; missing when no 200 reply.
    Value post(const std::string& url, const httplib::Params& form) const {
        const std::string prefix = root();
        if (url.rfind(prefix, 0) != 0) return Value();
        httplib::Client client = loopbackClient(prefix);
        const auto result = client.Post(url.substr(prefix.size()).c_str(), form);
        if (!result || result->status != 200) return Value();
        return ReplyDecoder::decodeReplyData(result->body).reply;
    }
    Value call(const std::string& function, const httplib::Params& form) const {
        return post(function == "get_commoninfo" ? root() + "/2.0/get_commoninfo/v4" : root() + "/api/" + function,
                    form);
    }

private:
    SampleStore store_;
    SampleServer server_;
};

class SampleServiceTest : public ::testing::Test {
protected:
    std::string database() const { return home_.path() + "/sample.db"; }

    TemporaryHome home_;
};

TEST_F(SampleServiceTest, VersionedFunctionsSendDataOnlyToAClientWithoutTheCurrentVersion) {
    RunningService service(database());
    for (const std::string function : {"get_commoninfo", "get_intropage_templates"}) {
        SCOPED_TRACE(function);
        const Value first = service.call(function, {{"clientcode", "c1"}, {"updatetime", ""}});
        ASSERT_EQ(first["status"], Value("updated"));
        const std::string version = first["data"]["updated_time"].text();
        EXPECT_FALSE(Value(version).isBlank());

        struct Case {
            std::optional<std::string> held;
            bool updated;
        };
        for (const Case& c : {Case{std::nullopt, true}, Case{"19990101000000", true}, Case{version, false}}) {
            httplib::Params form{{"clientcode", "c1"}};
            if (c.held) form.emplace("updatetime", *c.held);
            const Value reply = service.call(function, form);
            ASSERT_TRUE(reply.isDictionary());
            EXPECT_EQ(reply["status"] == Value("updated"), c.updated) << "held: " << c.held.value_or("(none)");
            EXPECT_EQ(reply["data"].exists(), c.updated);
        }
    }
}

TEST_F(SampleServiceTest, CommonInformationIsCompleteAndItsFunctionTablePointsBackAtTheService) {
    RunningService service(database());
    const Value data = service.call("get_commoninfo", {{"clientcode", "c1"}, {"updatetime", ""}})["data"];
    EXPECT_EQ(data["api_rootpath"], Value(service.root()));
    EXPECT_EQ(data["app_key"], Value("pylox"));

    const Value colours = data["style"]["color"];
    ASSERT_EQ(colours.count(), ColorModel::kCount);
    for (std::size_t i = 0; i < ColorModel::kCount; ++i) {
        EXPECT_EQ(colours.entries()[i].first, ColorModel::names()[i]);
        EXPECT_EQ(colours.entries()[i].second.text().size(), 6u);
    }
    for (const char* city : {"北京", "上海", "广州", "深圳", "成都"}) {
        bool listed = false;
        for (const Value cities = data["citys"]["allcity"]; const Value& entry : cities.items())
            listed = listed || (entry["n"] == Value(city) && !entry["py"].isBlank() && !entry["k"].isBlank());
        EXPECT_TRUE(listed) << city;
    }
    EXPECT_GT(data["citys"]["hotcity"].count(), 0u);

    // Every function of the table answers at the URL the app builds from it: with its data, or, when it
    // needs parameters this probe does not send, with a refusal that says why.
    ASSERT_GT(data["api_functions"].count(), 0u);
    for (const Value functions = data["api_functions"]; const auto& [name, url] : functions.entries()) {
        std::string built = url.text();
        built.replace(built.find("<rootpath>"), 10, data["api_rootpath"].text());
        const Value reply = service.post(built, {{"clientcode", "c1"}, {"city", "110100"}, {"updatetime", ""}});
        const Value refused = reply["error"]["error_msg"];
        EXPECT_TRUE(reply["status"] == Value(true) || reply["status"] == Value("updated") ||
                    (reply["status"] == Value(false) && !refused.isBlank() && refused != Value("接口不存在")))
            << name;
    }
    // Pictures the content names are served.
    httplib::Client client = loopbackClient(service.root());
    const std::string icon = data["style"]["icon"]["lianxi"].text().substr(service.root().size());
    const auto picture = client.Get(icon.c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->body.substr(1, 3), "PNG");
}

TEST_F(SampleServiceTest, ExamStructureOfACityIsTwoOpenExamsAndAClosedOneWithNestedPoints) {
    RunningService service(database());
    const Value reply = service.call("get_baseinfo", {{"clientcode", "c1"}, {"city", "510100"}, {"updatetime", ""}});
    ASSERT_EQ(reply["status"], Value("updated"));
    const Value exams = reply["data"]["exam_structure"];
    ASSERT_EQ(exams.count(), 3u);
    ASSERT_EQ(exams[0]["subjects"].count(), 2u);
    for (std::size_t i = 0; i < exams.count(); ++i) {
        EXPECT_EQ(exams[i]["status"].boolValue(), i < 2) << exams[i]["n"].text();
        EXPECT_GT(exams[i]["subjects"].count(), 0u) << exams[i]["n"].text();
    }
    const Value point = exams[0]["subjects"][0]["points"][0];
    EXPECT_FALSE(point["n"].isBlank());
    EXPECT_GT(point["points"].count(), 0u) << "knowledge points nest";
    EXPECT_GT(reply["data"]["guide_category"].count(), 0u);

    // At launch the app sends the version of its common information: the structure it was sent is not
    // sent again, but one it never got is, also when its city changed in between.
    const std::string version = service.store().contentVersion();
    const auto launch = [&](const std::string& client, const std::string& city) {
        return service.call("get_baseinfo",
                            {{"clientcode", client}, {"city", city}, {"updatetime", version}})["status"];
    };
    EXPECT_EQ(launch("c1", "510100"), Value(SampleApi::kUnchangedStatus));
    EXPECT_EQ(launch("c2", "510100"), Value("updated"));
    EXPECT_EQ(launch("c1", "110100"), Value("updated"));
    EXPECT_EQ(launch("c1", "110100"), Value(SampleApi::kUnchangedStatus));

    const Value unknown = service.call("get_baseinfo", {{"clientcode", "c1"}, {"city", "999"}, {"updatetime", ""}});
    EXPECT_EQ(unknown["status"], Value(false));
    EXPECT_FALSE(unknown["error"]["error_msg"].isBlank());
}

TEST_F(SampleServiceTest, UserRecordsAreKeptPerClientAcrossRestarts) {
    std::string version;
    Value firstBase;
    {
        RunningService service(database());
        const Value record = service.call("get_userinfo", {{"clientcode", "A"}, {"mobile_model", "Linux"}});
        ASSERT_EQ(record["status"], Value(true));
        EXPECT_TRUE(record["data"]["city"].isBlank()) << "a new client has chosen no city yet";
        EXPECT_FALSE(record["data"]["registered"].boolValue());
        EXPECT_FALSE(record["data"]["bool"].boolValue());
        firstBase = service.call("get_user_baseinfo", {{"clientcode", "A"}})["data"];
        EXPECT_NE(service.call("get_user_baseinfo", {{"clientcode", "B"}})["data"]["uid"], firstBase["uid"]);
        version =
            service.call("get_commoninfo", {{"clientcode", "A"}, {"updatetime", ""}})["data"]["updated_time"].text();
    }
    RunningService restarted(database());
    EXPECT_EQ(restarted.call("get_user_baseinfo", {{"clientcode", "A"}})["data"]["uid"], firstBase["uid"]);

    // The service moved to another port: a client holding the old version is sent the new address.
    const Value common = restarted.call("get_commoninfo", {{"clientcode", "A"}, {"updatetime", version}});
    ASSERT_EQ(common["status"], Value("updated"));
    EXPECT_EQ(common["data"]["api_rootpath"], Value(restarted.root()));
}

TEST_F(SampleServiceTest, SameAddressKeepsTheVersion) {
    SampleStore store(database());
    store.setRootPath("http://127.0.0.1:1");
    const std::string version = store.contentVersion();
    store.setRootPath("http://127.0.0.1:1");
    EXPECT_EQ(store.contentVersion(), version);
    store.setRootPath("http://127.0.0.1:2");
    EXPECT_GT(store.contentVersion(), version);

    // Versions only grow, also within one second.
    EXPECT_EQ(SampleStore::nextVersion("29991231235959", 0), "29991231235960");
}

TEST_F(SampleServiceTest, RefusesWhatItCannotAnswer) {
    RunningService service(database());
    EXPECT_EQ(service.call("get_userinfo", {{"mobile_model", "Linux"}})["status"], Value(false))
        << "a user record needs the client identifier";

    // Any request at the API's folder that names no function is the API's own not-found, in its envelope.
    httplib::Client client = loopbackClient(service.root());
    const httplib::Result results[] = {client.Post("/api/no_such_function", httplib::Params{{"clientcode", "c"}}),
                                       client.Post("/api/not-a-name", httplib::Params{{"clientcode", "c"}}),
                                       client.Get("/api/get_userinfo"), client.Get("/api/x")};
    for (const httplib::Result& result : results) {
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404);
        const Value reply = ReplyDecoder::decodeReplyData(result->body).reply;
        EXPECT_EQ(reply["status"], Value(false));
        EXPECT_EQ(reply["error"]["error_msg"], Value("接口不存在"));
    }
}

}  // namespace
