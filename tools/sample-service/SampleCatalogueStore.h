#pragma once
// The catalogue side of the sample service: a question-suite project's figures for an account
// (SampleProjectFigures) and the practice catalogue's structure, read from the shared database under the
// store's lock. Refusals throw SampleRefusal.
#include <mutex>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleDatabase;

class SampleCatalogueStore {
public:
    SampleCatalogueStore(SampleDatabase& db, std::mutex& mutex) : db_(db), mutex_(mutex) {}

    // get_adv_project_info: {exe_num, expiry, suit_list, wrong_list} of an advertised project.
    Value projectInfo(const std::string& account, const std::string& projectId);
    // get_exercise_structure: {pglx {desc, btn_text_enable}, ctgg {has_ct, no_ct_desc, points}}, where
    // `points` is the tree of the account's subject cut down to the points with wrong questions, each
    // {id, name, wro_r} with `points` only where points below it have some too.
    Value exerciseStructure(const std::string& account);

private:
    SampleDatabase& db_;
    std::mutex& mutex_;
};
