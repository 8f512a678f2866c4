#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Model/SectionTestModel.h"

// One card of a test list: a test row of the list, or a test object of an
// area list read by key and compared as received (an "is_end" of "1" is not
// 1). What the card shows and which buttons it offers follow from here.
class TestCard final
{
public:
    enum class Kind { Test, Area };
    // The buttons of a card: the locked Start, Start, Resume, or for an ended
    // test Analyse and Review test.
    enum class Buttons { LockedStart, Start, Resume, Ended };

    // The texts of a card; a part that does not apply is absent.
    struct Lines
    {
        QString title;
        std::optional<QString> questions;   // "total_questions" as text; absent when missing or null
        std::optional<QString> duration;    // "1hr 30min"; absent when "mock_duration" is no whole number
        std::optional<QString> score;       // ended tests: "marks", "0" when absent
        std::optional<QString> percentile;  // ended full and advance mocks past the date gate: "97.4"
        std::optional<QString> releaseDate; // tests not ended: "Oct 1, 2026"
        bool free = false;                  // "is_accessible" 1

        // The desktop card's one line: "20 Questions  |  1hr 30min  |  score: 12".
        QString desktopLine() const;
    };

    static TestCard fromTest(const SectionTestList& test);
    static TestCard fromArea(const nlohmann::ordered_json& object);

    Kind kind() const { return m_kind; }
    std::optional<int> id() const;
    // "mock_title", the empty text when absent.
    QString title() const;
    // "test_date" when it is a text.
    std::optional<QString> testDate() const;
    bool isEnded() const;   // "is_end" 1
    bool isStarted() const; // "is_end" 0
    bool isFree() const;    // "is_accessible" 1
    // Unlocked by the list's course access or by the test's own "is_accessible".
    bool isUnlocked(int courseAccess) const;
    Buttons buttons(int courseAccess) const;
    // The date gate of the test's release date at now; false for a date that
    // does not read.
    bool dateAccessible(const QDateTime& now) const;
    Lines lines(int listType, const QDateTime& now) const;

    // The test as a row for the test start; an area object that does not read
    // as a row gives none.
    std::optional<SectionTestList> row() const;

    // "2026-10-01" as "Oct 1, 2026"; none when it is not such a date.
    static std::optional<QString> releaseText(const QString& date);
    // A percentile with one decimal; 0 when absent or not a number.
    static QString percentileText(const std::optional<nlohmann::ordered_json>& percentile);

private:
    // The value under key: the row's field written back, or the object's value.
    nlohmann::ordered_json value(const char* key) const;

    Kind m_kind = Kind::Test;
    SectionTestList m_test;
    nlohmann::ordered_json m_object;
};
