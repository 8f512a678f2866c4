#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include "TestCard.h"

// What the buttons of a test card do: Start, Resume, the locked Start,
// Review test and Analyse, in the desktop or the mobile form. The steps that
// belong to the test engine, the solutions review, the analysis, the activity
// log and the desktop shell go through Hooks, which the app connects to their
// owners; a hook left empty does nothing and lets the flow go on as if it had
// answered "no".
//
// One flow runs at a time: a tap while a flow waits for its reply does
// nothing, so a quick second tap never opens a second instruction screen.
class TestCardFlows final : public QObject
{
    Q_OBJECT
public:
    enum class Form { Desktop, Mobile };

    // The section list of a finished test as the solutions review loads it:
    // its length, the "section_id" of its first entry, and the list itself,
    // handed unchanged to the review page as its "sections" argument.
    struct ReviewSections
    {
        int count = 0;
        std::optional<int> firstSectionId;
        QVariant list;
        // The list did not come for a test reviewed by section: the review
        // opens on that failure, without asking for any questions.
        bool failed = false;
    };

    struct Hooks
    {
        // The test engine's access check; resolves with its code ("0": the test may start).
        std::function<QFuture<QString>(int testId)> accessTest;
        // The review's section list of a finished test.
        std::function<QFuture<ReviewSections>(int testId)> loadSectionDataList;
        // The review's load of the questions of one section (0: the whole test).
        std::function<void(int testId, int sectionId)> loadReviewData;
        // One part of a test's analysis: "stats", "leaderboard" or "percentile_mapper".
        std::function<void(int testId, const QString& type)> loadAnalysis;
        // One statistic of a test: "difficulty_wise_stats" or "question_wise_stats".
        std::function<void(int sectionId, int testId, const QString& type)> loadSectionAnalysis;
        // The activity log: a test started ("full_mock", "area_mock", ...).
        std::function<void(const QVariant& resourceId, const QString& type)> recordActivity;
        // The desktop shell's page switch.
        std::function<void(const QString& screenKey)> showScreen;
    };
    static void setHooks(Hooks hooks);
    static const Hooks& hooks();

    explicit TestCardFlows(Form form, QObject* parent = nullptr);
    ~TestCardFlows() override;

    bool isPending() const { return m_pending; }

    // Each finishes when its flow has ended; a tap ignored while another flow
    // waits finishes at once.
    QFuture<void> start(const TestCard& card);
    QFuture<void> resume(const TestCard& card);
    QFuture<void> lockedStart(const TestCard& card);
    QFuture<void> review(const TestCard& card);
    void analyse(const TestCard& card);

    // The activity type of a test list's code: 2 "sectional_mock", 4
    // "mini_mock", 5 "full_mock", 8 "advance_mock"; empty for any other.
    static QString activityType(int testTypeCode);

private:
    QFuture<void> startOrResume(const TestCard& card, bool recordActivity);
    QFuture<void> checkAccess(int testId, std::function<void(const QString& code)> onCode);
    void setDateAccessible(const TestCard& card);
    void finish();

    Form m_form;
    bool m_pending = false;
};
