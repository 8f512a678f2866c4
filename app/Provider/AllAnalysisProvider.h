#pragma once

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

#include "AllAnalysisModelData.h"
#include "ChangeNotifier.h"

// The overall analysis across the student's full mocks.
class AllAnalysisProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    AllAnalysisProvider();
    ~AllAnalysisProvider() override;

    // Loads "/analysis_new" for a section and a test (0: all sections, no test).
    QFuture<void> loadData(int sectionId, int examId);
    // Empties the chart rows and the sections.
    void clearData();

    QList<AllAnalysisModelData::ExamWiseStats> examStats;
    QList<AllAnalysisModelData::ExamWiseStats> allExams; // rows of the last (0, 0) load
    QList<AllAnalysisModelData::Sections> sections;
    std::optional<QString> mockRange; // "Last 5 Mocks" or "Last 10 Mocks", chosen on the pages
    int sectionId = 0;
    bool loading = false;

private:
    // A reply of a load that a later load has replaced is dropped, so rows never mix.
    quint64 m_generation = 0;
    quint64 m_allExamsGeneration = 0; // overall loads only: they fill allExams
};
