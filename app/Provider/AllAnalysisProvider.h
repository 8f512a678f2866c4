#pragma once

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

#include "Api/Load.h"
#include "Model/AbcAnalysisDataModel.h"
#include "Model/AllAnalysisModelData.h"
#include "State/ChangeNotifier.h"

// The overall analysis across the student's full mocks.
class AllAnalysisProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    AllAnalysisProvider();
    ~AllAnalysisProvider() override;

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    // Loads "/analysis_new" for a section and a test (0: all sections, no test).
    QFuture<void> loadData(int sectionId, int examId);
    // Loads "/abc_analysis_new" for a section and a test (0: all sections,
    // all tests). The result on show stays until the reply arrives; a later
    // request supersedes an earlier one, and a failed one empties the result
    // rather than leave another choice's topics on show.
    QFuture<void> loadAbcAnalysis(int sectionId, int examId);
    // Empties the chart rows and the sections.
    void clearData();
    // "Last 5 Mocks" or "Last 10 Mocks" (none: the service's default); the
    // next load asks for that range.
    void chooseMockRange(std::optional<QString> range);

    const QList<AllAnalysisModelData::ExamWiseStats>& examStats() const { return m_examStats; }
    // Rows of the last overall (0, 0) load: the test chooser's list.
    const QList<AllAnalysisModelData::ExamWiseStats>& allExams() const { return m_allExams; }
    const QList<AllAnalysisModelData::Sections>& sections() const { return m_sections; }
    const std::optional<QString>& mockRange() const { return m_mockRange; }
    const ABCAnalysisModel& abcAnalysis() const { return m_abcAnalysis; }
    // The section of the last request of either load; 0 for all sections.
    int sectionId() const { return m_sectionId; }
    bool loading() const { return m_rowsLoad.isBusy(); }
    // The last "/analysis_new" load for the chart rows got no usable reply:
    // the page says it could not load rather than ask for more mocks.
    bool loadFailed() const { return !loading() && (m_rowsLoad.hasFailed() || m_rowsRefused); }
    // The A/B/C topics of the latest choice are on their way, or did not come.
    bool abcLoading() const { return m_abcLoad.isBusy(); }
    bool abcFailed() const { return !m_abcLoad.isBusy() && m_abcLoad.hasFailed(); }

private:
    struct Rows
    {
        QList<AllAnalysisModelData::ExamWiseStats> examStats;
        QList<AllAnalysisModelData::Sections> sections;
    };
    static std::optional<Rows> parseRows(const Api::JsonView& json);

    QList<AllAnalysisModelData::ExamWiseStats> m_examStats;
    QList<AllAnalysisModelData::ExamWiseStats> m_allExams;
    QList<AllAnalysisModelData::Sections> m_sections;
    std::optional<QString> m_mockRange;
    ABCAnalysisModel m_abcAnalysis;
    int m_sectionId = 0;
    // The chart rows' load: any later load supersedes it, so rows never mix.
    Api::Load m_rowsLoad;
    bool m_rowsRefused = false;
    // Overall loads: only a later overall load supersedes one, so the test
    // chooser's list still lands when a section load overtook it.
    Api::Load m_allExamsLoad;
    // The A/B/C load: its busy flag is not shown, its generation drops stale replies.
    Api::Load m_abcLoad;
};
