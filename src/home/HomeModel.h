#pragma once
// What home shows and when it reloads what, without a view. It reads the user record from the store
// whenever it needs it and keeps what it shows of it: the current subject of the stored exam structure
// (its chapters) and the title; besides, the progress list, the three book counts and the project list.
// It says for each moment of the screen's life which requests go out, in which order, and what the
// table redraws:
//
//   built           banners, situation                       (the table is built afterwards)
//   appeared        situation, projects; as subjectChanged when the stored record names another exam
//                   or subject than the one shown
//   userReloaded    projects emptied (section 0 redrawn), then projects, user record
//   subjectChanged  projects emptied, record and subject read again, everything redrawn, the banners
//                   dropped, then banners, situation, projects
//
// Replies come back through situationArrived, projectsArrived and userRecordArrived, each saying what
// the table redraws. A reply replaces what it brings whole, so a list never grows by a second copy.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/DetailPageModel.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class HomeModel {
public:
    enum Section { Projects = 0, Chapters = 1, Books = 2 };
    enum class Load { Banners, Situation, Projects, UserRecord };
    enum class Redraw {
        Nothing,
        Projects,        // section 0, without animation
        ProjectsFadeIn,  // section 0, fading in: the list was empty
        Figures,         // sections 1 and 2, without animation
        Everything,
    };
    struct Reload {
        Redraw redraw = Redraw::Nothing;
        bool dropsBanners = false;
        std::vector<Load> loads;
    };
    // A book row: its title, its detail text and the screen it opens.
    struct Book {
        std::string title;
        std::string detail;
        std::string screen;
    };
    struct UpgradeNotice {
        std::string title;
        std::string message;
    };

    static constexpr const char* kNoSubjectTitle = "综合";
    static constexpr int kBookCount = 3;

    Reload built();
    Reload appeared();
    Reload userReloaded();
    Reload subjectChanged();

    Redraw situationArrived(const Value& data);
    // A list of at least one project replaces the shown one; anything else leaves it.
    Redraw projectsArrived(const Value& data);
    // The user record was loaded (and stored): as subjectChanged when it names another exam or subject
    // than the one shown, else nothing.
    Reload userRecordArrived();

    const std::string& title() const { return title_; }
    // The stored user record.
    static const Value& userInfo();
    const Value& subject() const { return subject_; }
    const Value& progressList() const { return progressList_; }
    const Value& projects() const { return projects_; }
    int numberOfRows(int section) const;
    Value chapters() const;
    Value chapter(int row) const { return chapters()[row]; }
    // Nothing for a row the books do not have.
    Book book(int row) const;
    // The project of a tapped button; missing for an index the list does not have.
    Value project(int index) const { return projects_[index]; }
    // The progress list's points of the user's subject.
    Value subjectPoints() const;
    // The knowledge-point page of a chapter row.
    DetailPageModel::Inputs chapterPage(int row) const;

    // The first build's push tag (the user's city) and alias (uid).
    std::set<std::string> pushTags() const;
    std::string pushAlias() const;
    // The upgrade notice the common information asks for, if any.
    std::optional<UpgradeNotice> upgradeNotice() const;
    // The feedback page of this user.
    std::string feedbackAddress() const;
    // The texts the rating prompt shows.
    Value promptContent() const;

    // The project row keeps its scroll position when it is rebuilt.
    double projectOffset() const { return projectOffset_; }
    void setProjectOffset(double offset) { projectOffset_ = offset; }

private:
    // Reads the stored user record again, and with it the subject, its chapters and the title.
    void readRecord();
    // Whether the stored record names another exam or subject than the one shown.
    bool recordMovedOn() const;

    std::string shownSubject_;  // the exam and subject keys read last
    Value subject_;
    std::string title_;
    Value progressList_ = Value::array();
    std::string wrongs_ = "0";
    std::string collects_ = "0";
    std::string notes_ = "0";
    Value projects_ = Value::array();
    double projectOffset_ = 0;
};
