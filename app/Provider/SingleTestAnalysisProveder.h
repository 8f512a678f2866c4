#pragma once

#include <QFuture>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/Load.h"
#include "Model/AbcAnalysisDataModel.h"
#include "Model/DifficultChartData.h"
#include "Model/ExamAnalysisModel.h"
#include "State/ChangeNotifier.h"

// The analysis of the last finished test opened: its scorecard rows, the
// leaderboard, the difficulty chart, the question page on show and the A/B/C
// topics. Each kind of data has a load of its own, so a late reply of an
// earlier test, section or page is dropped instead of shown.
class SingleTestAnalysisProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    SingleTestAnalysisProveder();
    ~SingleTestAnalysisProveder() override;

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    // Questions per page of the question-wise table.
    static constexpr int kPageSize = 10;
    // Pages for a question count: a missing, null, blank or unreadable count
    // counts as 10; below 10 gives one page, else the count divided by 10
    // rounded up. Numbers and numeric text are read alike.
    static int pageCount(const Api::JsonView& count);
    // The three zero chart rows: Easy, Medium, Hard.
    static QList<DifficultChartData> zeroChart();
    // The chart rows of a difficulty reply's "difficulty_wise_stats", in count
    // or time mode, laid over the zero rows.
    static QList<DifficultChartData> chartRows(const QList<ExamAnalysisModel::DifficultyWiseStatistics>& levels,
                                               bool countMode);
    // The rows of a difficulty reply the chart draws: the last one of each
    // level, so a reply of thousands of rows reaches the chart as three.
    static QList<ExamAnalysisModel::DifficultyWiseStatistics>
    drawnLevels(const QList<ExamAnalysisModel::DifficultyWiseStatistics>& levels);

    const std::optional<QString>& revealedAnswer() const { return m_revealedAnswer; }
    const QList<ExamAnalysisModel::ExamWiseStats>& examWiseStats() const { return m_examWiseStats; }
    const QList<ExamAnalysisModel::TopLeadersModel>& topLeaders() const { return m_topLeaders; }
    const QList<ExamAnalysisModel::Sections>& sectionWiseStats() const { return m_sectionWiseStats; }
    const QString& selectedTab() const { return m_selectedTab; }
    int examId() const { return m_examId; }
    bool statsLoading() const { return m_statsLoad.isBusy(); }
    // The last "stats" load ended without a scorecard (no reply, a bad one or
    // a status other than "Success").
    bool statsFailed() const { return m_statsFailed; }
    bool leaderboardLoading() const { return m_leaderboardLoad.isBusy(); }
    // The latest leaderboard load ended without usable ranks.
    bool leaderboardFailed() const { return !m_leaderboardLoad.isBusy() && m_leaderboardLoad.hasFailed(); }
    int totalPages() const { return m_totalPages; }
    int currentPage() const { return m_currentPage; }
    const QList<DifficultChartData>& difficultyChart() const { return m_difficultyChart; }
    int sectionId() const { return m_sectionId; }
    const ExamAnalysisModel::QuestionWiseStatsDataModel& questionStats() const { return m_questionStats; }
    bool countMode() const { return m_countMode; }
    bool questionsLoading() const { return m_questionsLoad.isBusy(); }
    // The difficulty chart of the section on show did not come: it is not a
    // chart of zeros.
    bool difficultyFailed() const { return m_difficultyLoad.hasFailed(); }
    bool difficultyLoading() const { return m_difficultyLoad.isBusy(); }
    // The first page of the section on show could not be loaded: no rows and
    // no pager belong to it.
    bool questionsFailed() const { return m_questionsFailed; }
    bool loading() const { return m_loading; }
    // Changes whenever another question page is committed.
    quint64 questionPageGeneration() const { return m_questionPageGeneration; }
    const ABCAnalysisModel& abcAnalysis() const { return m_abcAnalysis; }
    bool abcLoading() const { return m_abcLoad.isBusy(); }
    // The A/B/C analysis of the chip on show could not be loaded.
    bool abcFailed() const { return m_abcFailed; }

    // The page on show switches view, section or page.
    void setSelectedTab(const QString& tab);
    void setSectionId(int sectionId);
    void setCurrentPage(int page);
    // The question dialog: hides the right answer; shows or hides it.
    void hideAnswer();
    void toggleAnswer(const std::optional<QString>& correctAnswer);

    // The loads that open a test's analysis, all at once: the scorecard, then
    // the leaderboard and percentiles for full mocks (codes 5 and 8), else
    // the difficulty chart and the first question page of the whole test.
    void openTest(int testId);

    // "stats", "leaderboard" or "percentile_mapper".
    QFuture<void> loadData(int testId, const QString& type);
    // "difficulty_wise_stats" or "question_wise_stats" (the first page);
    // section 0 is the whole test. Only the question load takes the pager
    // back to page 1: the chart alone leaves the rows, and their page, on show.
    QFuture<void> loadExamSectionAnalysis(int sectionId, int testId, const QString& type);
    // One question page; the caller sets currentPage first. A page that fails
    // leaves the page on show, and currentPage goes back to it.
    QFuture<void> loadExamSectionAnalysisQuestionsList(std::optional<int> sectionId, int testId, int page);
    QFuture<void> loadAbcAnalysis(int sectionId, int testId);
    // Bookmarks (isSaved 1) or un-bookmarks (0) a question; resolves with
    // whether the service took it. A refusal or no reply shows the failure
    // message; it never fails towards the caller.
    QFuture<bool> saveQuestions(int questionId, int testId, int isSaved);
    // The table's bookmark: flips the row's mark at once, saves, and flips it
    // back when the save fails.
    QFuture<bool> toggleBookmark(int row);
    // Puts the three zero chart rows in front of the chart.
    void addData2();
    // Flips Questions/Time; the caller reloads the chart.
    void toggleCirclePosition();

private:
    // Where a difficulty row stands in the chart: Easy, Medium (any other
    // name) or Hard.
    static int levelIndex(const ExamAnalysisModel::DifficultyWiseStatistics& level);
    void endGeneralLoading();

    std::optional<QString> m_revealedAnswer;
    QList<ExamAnalysisModel::ExamWiseStats> m_examWiseStats;
    QList<ExamAnalysisModel::TopLeadersModel> m_topLeaders;
    QList<ExamAnalysisModel::Sections> m_sectionWiseStats;
    QString m_selectedTab = QStringLiteral("Overall");
    int m_examId = 0;
    int m_totalPages = 1;
    int m_currentPage = 1;
    QList<DifficultChartData> m_difficultyChart;
    int m_sectionId = 0;
    ExamAnalysisModel::QuestionWiseStatsDataModel m_questionStats;
    bool m_countMode = true;
    bool m_loading = false;
    ABCAnalysisModel m_abcAnalysis;
    bool m_statsFailed = false;
    bool m_questionsFailed = false;
    bool m_abcFailed = false;

    // The page of m_questionStats, where currentPage returns after a failed page.
    int m_shownPage = 1;
    Api::Load m_statsLoad;
    Api::Load m_leaderboardLoad;
    Api::Load m_percentileLoad;
    Api::Load m_difficultyLoad;
    Api::Load m_questionsLoad;
    Api::Load m_abcLoad;
    // Changes with every question page committed, so a bookmark reverts only
    // on the page it was made on.
    quint64 m_questionPageGeneration = 0;
};
