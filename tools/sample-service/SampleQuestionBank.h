#pragma once
// The question bank and the knowledge points as one request reads them: loaded whole from the database
// (it is small) and looked up in memory. Question dictionaries are built here, in the form the suites carry.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class SampleDatabase;

class SampleQuestionBank {
public:
    struct Question {
        long long qid = 0;
        long long point = 0;
        long long material = 0;  // 0: a plain question
        long long type = 0;
        std::string content;
        Value opt;
        Value correct;
        std::string analysis;
        std::string author;
    };
    struct Point {
        long long id = 0;
        std::string subject;
        long long parent = 0;  // 0: a chapter
        std::string n;
        long long kp = 0;
    };

    struct Paper {
        long long id = 0;
        long long project = 0;
        std::string title;
        std::string subject;
    };

    explicit SampleQuestionBank(SampleDatabase& db);

    // Subject keys in order.
    const std::vector<std::string>& subjects() const { return subjects_; }
    // The question-suite papers in order.
    const std::vector<Paper>& papers() const { return papers_; }

    const std::vector<Point>& points() const { return points_; }
    const Point* point(long long id) const;
    // The children of a point in order (0: the chapters).
    std::vector<const Point*> children(long long parent, const std::string& subject) const;
    // The point and every point below it.
    std::set<long long> subtree(long long id) const;

    // In bank order.
    const std::vector<Question>& questions() const { return questions_; }
    const Question* question(long long qid) const;
    std::vector<long long> questionsOf(const std::set<long long>& points) const;
    // The questions of a subject's chapters, in bank order.
    std::vector<long long> questionsOfSubject(const std::string& subject) const;

    // Whether `answer` ("?" or option keys joined by ",") is a well-formed answer to the question, and
    // whether it is right: a single key equal to the first right key, or for multiple choice the same keys.
    static bool isWellFormed(const Question& question, const std::string& answer);
    static bool isRight(const Question& question, const std::string& answer);

    // The suite form of a question: qid, no, no_g, type, content, img, opt, correct, analyze {content, by},
    // points, answer, is_collect, notes {me, other}; the authors' pages and pictures are under `rootPath`.
    Value questionRecord(const Question& question, long long no, long long noInGroup, const std::string& answer,
                         bool collected, const std::string& rootPath) const;
    // An author block {icon, n, intro, url}; empty for an unknown author.
    Value authorRecord(const std::string& key, const std::string& rootPath) const;
    // {title, content, img} of a material.
    Value materialRecord(long long material) const;

private:
    struct Author {
        std::string n;
        std::string intro;
        std::string page;
    };

    std::vector<std::string> subjects_;
    std::vector<Paper> papers_;
    std::vector<Question> questions_;
    std::vector<Point> points_;
    std::map<long long, std::pair<std::string, std::string>> materials_;  // id -> title, content
    std::map<std::string, Author> authors_;
    std::map<long long, std::vector<Value>> otherNotes_;  // qid -> {id, author_name, time_text, content}
};
