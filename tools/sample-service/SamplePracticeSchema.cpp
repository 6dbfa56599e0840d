/*
 * Creates every practice table in one BEGIN/COMMIT script with IF NOT EXISTS, so a second run adds
 * only what is missing and keeps existing rows. Question types are limited to 1 to 4 by a CHECK.
 * Answers are keyed by suite and place number, so a place holds one answer. Favourites are keyed
 * by client and question, so a repeat cannot add a second row.
 */
#include "SamplePracticeSchema.h"

#include "SampleDatabase.h"

void SamplePracticeSchema::create(SampleDatabase& db) {
    // practice_answers.seq orders answers across the whole table. The (clientcode, seq) index lets
    // one client's answers be found in that order without scanning every row.
    db.execute(R"sql(
BEGIN;
CREATE TABLE IF NOT EXISTS practice_authors (
  key TEXT PRIMARY KEY, n TEXT NOT NULL, intro TEXT NOT NULL, page TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS practice_materials (
  id INTEGER PRIMARY KEY, chapter INTEGER NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS practice_questions (
  qid INTEGER PRIMARY KEY, point INTEGER NOT NULL, material INTEGER REFERENCES practice_materials(id),
  type INTEGER NOT NULL CHECK (type BETWEEN 1 AND 4), content TEXT NOT NULL, opt TEXT NOT NULL,
  correct TEXT NOT NULL, analysis TEXT NOT NULL, author TEXT NOT NULL REFERENCES practice_authors(key),
  position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS practice_other_notes (
  id INTEGER PRIMARY KEY, qid INTEGER NOT NULL REFERENCES practice_questions(qid), author_name TEXT NOT NULL,
  time_text TEXT NOT NULL, content TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS practice_papers (
  id INTEGER PRIMARY KEY, project INTEGER NOT NULL, title TEXT NOT NULL, subject TEXT NOT NULL,
  position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS practice_suites (
  id INTEGER PRIMARY KEY AUTOINCREMENT, clientcode TEXT NOT NULL, title TEXT NOT NULL, layout TEXT NOT NULL,
  handed_in INTEGER NOT NULL DEFAULT 0, created TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS practice_answers (
  suite INTEGER NOT NULL REFERENCES practice_suites(id), no INTEGER NOT NULL, qid INTEGER NOT NULL,
  clientcode TEXT NOT NULL, answer TEXT NOT NULL, is_right INTEGER NOT NULL, seq INTEGER NOT NULL,
  PRIMARY KEY (suite, no));
CREATE INDEX IF NOT EXISTS practice_answers_by_client ON practice_answers (clientcode, seq);
CREATE TABLE IF NOT EXISTS practice_collects (
  clientcode TEXT NOT NULL, qid INTEGER NOT NULL REFERENCES practice_questions(qid), PRIMARY KEY (clientcode, qid));
COMMIT;
)sql");
}
