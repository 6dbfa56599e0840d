#pragma once
// What the side menu shows and decides, without views: the exams on offer (the stored user's own first,
// whatever its status, then every other open one in the exam structure's order), the exam on display
// and the arrows that step through them cyclically, the progress of each subject, which row is the
// user's current subject, when rows fade in, what a choice sends, and whether a pan closes the menu.

#include <cstddef>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class LeftViewModel {
public:
    static constexpr const char* kNoProgress = "-";
    // A pan ending faster than this to the right keeps the menu; faster than kCloseVelocity to the left
    // closes it; in between, the distance decides.
    static constexpr double kKeepVelocity = 5;
    static constexpr double kCloseVelocity = -1;
    static constexpr double kKeepShare = 0.33;

    // Rebuilds the exam list from the exam structure and the stored user record, and displays the first.
    void reload(const Value& examStructure, const Value& userInfo);

    const Value& exams() const { return exams_; }
    std::size_t index() const { return index_; }
    bool showsArrows() const { return exams_.count() >= 2; }
    void lastSubject();
    void nextSubject();

    // The exam on display: its key, its name ("" without one) and its subjects (a list, maybe empty).
    const std::string& shownExamKey() const { return shownExamKey_; }
    std::string title() const;
    Value subjects() const;

    // True when the subject is the stored user's own and its exam is the one on display.
    bool isCurrent(const Value& subject) const;

    // A progress reply's data: a list of {exam, subjects[{k, progress}]}; anything else is ignored.
    // True when it was taken.
    bool takeProgress(const Value& data);
    // The progress of a subject of the exam on display, or "-" when none arrived.
    std::string progressText(const Value& subject) const;

    // Rows fade in unless a progress reply has just rebuilt them; building the last row ends that.
    bool rowsFade() const { return !progressArrived_; }
    void rowBuilt(std::size_t row);

    // The fields a choice of this subject sends: {subject, exam}; they are also what a success sets in
    // the stored record.
    Value choice(const Value& subject) const;

    // Whether a pan that ended with this horizontal velocity (points per second) and movement keeps the
    // menu open, for a panel of this width.
    static bool panKeepsOpen(double velocity, double translation, double panelWidth);

private:
    void display(std::size_t index);

    // The stored user's exam and subject keys, as of the last reload (each showing of the menu).
    std::string ownExam_;
    std::string ownSubject_;
    Value exams_ = Value::array();
    std::size_t index_ = 0;
    std::string shownExamKey_;
    Value progress_;  // the last reply indexed by exam; missing until one arrived
    bool progressArrived_ = false;
};
