#pragma once
// The sample service's data, kept in its SQLite file across restarts: the common content (seeded on
// the first start), its versions, the accounts that client identifiers point at (SampleAccountStore)
// and the stored objects (SampleObjectStore). Thread-safe.
//
// Versions are texts of 14 digits (the time of the change, yyyyMMddHHmmss, or one more than the last
// when that is not later). The common content and the intro templates name the service's own
// address; when it answers on another address than at its last start, both get a new version, so a
// client that holds the old address is sent the new one.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "SampleAccountStore.h"
#include "SampleCatalogueStore.h"
#include "SampleDatabase.h"
#include "SampleGuideStore.h"
#include "SampleHomeStore.h"
#include "SampleNoteStore.h"
#include "SampleTestStore.h"
#include "SamplePracticeStore.h"
#include "SampleObjectStore.h"
#include "SampleRatingPrompt.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleStore {
public:
    // Opens the database, creating its tables and seeding the sample content when it is new; an older one
    // gets today's theme, tests' content and objects kept as bytes. Then a file left sparse is compacted
    // and the write-ahead log emptied.
    explicit SampleStore(const std::string& databasePath);

    // "http://127.0.0.1:PORT", put wherever the content names "<rootpath>".
    void setRootPath(const std::string& rootPath);
    std::string rootPath() const;

    // Version of the common information and of the exam structures that come with it.
    std::string contentVersion();
    std::string introVersion();

    // The data of get_commoninfo, whose function table lists `functions`.
    Value commonInfo(const std::vector<std::string>& functions);
    // {updated_time, intropage_templates}.
    Value introTemplates();
    // {exam_structure, guide_category} of a city; nothing for a key that names no city.
    std::optional<Value> examStructure(const std::string& city);
    // The version of the exam structure last sent to a client, when it was that city's; "" otherwise.
    std::string examStructureSent(const std::string& clientcode, const std::string& city);
    void noteExamStructureSent(const std::string& clientcode, const std::string& city, const std::string& version);
    // The user record of a client's account, made (neither registered nor a guest, no city) on its first
    // request.
    Value userRecord(const std::string& clientcode, const std::string& mobileModel);
    // The user base information of a client: uid, open_comment_box (SampleRatingPrompt), about_us,
    // share_type.
    Value userBaseInfo(const std::string& clientcode);

    // Colour (hex text) of a picture the service draws, by kind ("icon", "img", "page") and name.
    std::optional<std::string> pictureColour(const std::string& kind, const std::string& name);
    // Title and text of one of the service's web pages.
    std::optional<std::pair<std::string, std::string>> webPage(const std::string& key);
    // A feedback sent from the feedback page's form, by the uid the page was opened for.
    void saveFeedback(const std::string& uid, const std::string& content);
    // The feedback sent so far, oldest first: {uid, content}.
    std::vector<std::pair<std::string, std::string>> feedback();

    // The home screen's content: projects, banners, progress per subject.
    SampleHomeStore& home() { return home_; }
    SampleTestStore& testStore() { return testStore_; }
    SampleAccountStore& accounts() { return accounts_; }
    SampleObjectStore& objects() { return objects_; }
    SampleGuideStore& guides() { return guides_; }

    // The next version after `previous` at time `now` (seconds since the epoch).
    static std::string nextVersion(const std::string& previous, double now);

    SamplePracticeStore& practice() { return practice_; }
    SampleNoteStore& notes() { return notes_; }
    SampleCatalogueStore& catalogue() { return catalogue_; }

private:
    std::string meta(const std::string& key);
    void setMeta(const std::string& key, const std::string& value);
    Value document(const std::string& json) const;
    // A document of the documents table by name.
    Value storedDocument(const std::string& name);
    Value pointsOf(const std::string& subject, const std::optional<std::string>& parent);

    mutable std::mutex mutex_;
    SampleDatabase db_;
    std::string rootPath_;
    SampleHomeStore home_{db_, mutex_};
    SampleTestStore testStore_{db_, mutex_};
    SamplePracticeStore practice_{db_, mutex_};
    SampleNoteStore notes_{db_, mutex_};
    SampleCatalogueStore catalogue_{db_, mutex_};
    SampleAccountStore accounts_{db_, mutex_};
    SampleObjectStore objects_{db_, mutex_};
    SampleGuideStore guides_{db_, mutex_};
    SampleRatingPrompt ratingPrompt_{db_, mutex_};
};
