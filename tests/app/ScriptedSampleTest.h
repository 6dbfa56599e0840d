#pragma once

// The fixture of the scripted-mode tests: the executable's scripted mode run in this process, on the
// manual clock, against the sample service, whose database lies in the same app home. Each run starts
// from the files the one before left, as a relaunch does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ScriptedRun.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/TestEnvironment.h"
#include "tools/sample-service/SampleAccountStore.h"
#include "tools/sample-service/SampleDatabase.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"

class ScriptedSampleTest : public ::testing::Test {
protected:
    TestEnvironment environment;

    ScriptedSampleTest() { server.start(0); }

    std::string database() const { return home.path() + "/sample.db"; }

    // One run of the executable with the script on standard input; its dumps, one text each.
    std::vector<std::string> runProgram(const std::string& script) {
        return runScripted(environment, server.rootPath(), home.path(), script);
    }
    static bool has(const std::string& dump, const std::string& lines) {
        return dump.find(lines + "\n") != std::string::npos;
    }

    // A first launch that closes the intro pages as a user does.
    void closeIntroPages() { runProgram("wait\nswipe left\nswipe left\nswipe left\ntap GO NOW\nadvance 1\n"); }
    // The device signed in to the demo account, as a sign-in leaves it.
    void signInToTheDemoAccount() {
        SampleDatabase(database())
            .run("UPDATE devices SET uid = (SELECT uid FROM users WHERE json_extract(record, '$.mobile') = ?)",
                 {SampleAccountStore::kDemoMobile});
    }
    // After a first launch, the device's account a guest of 上海 on exam "1", subject "101", past home's
    // first visit.
    void becomeAGuest() {
        closeIntroPages();
        SampleDatabase(database())
            .run("UPDATE users SET record = json_set(record, '$.bool', '1', '$.city', '310100', '$.city_name', "
                 "'上海', '$.exam', '1', '$.subject', '101') WHERE uid IN (SELECT uid FROM devices)");
        runProgram("wait\nadvance 1\nwait\n");
    }

    TemporaryHome home;
    SampleStore store{database()};
    SampleServer server{store};
};
