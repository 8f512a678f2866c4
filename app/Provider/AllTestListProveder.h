#pragma once

#include <QFuture>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "ChangeNotifier.h"
#include "GetExamModelData.h"
#include "SectionTestModel.h"

// The test catalogue: the exams the student can choose, the chosen exam, and
// the one test list currently loaded.
class AllTestListProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    AllTestListProveder();
    ~AllTestListProveder() override;

    // Replaces examList from "/getExam"; a failed or unreadable reply leaves it empty.
    QFuture<void> loadGetExamData();
    // Makes examName/examId the chosen exam (session values and sign-in record),
    // reloads the home lectures, resets the desktop shell and closes the dialog
    // that asked for it.
    QFuture<void> changeExam(const QString& examName, int examId);
    // Loads one test list from "/section-tests"; kind is the TestCategory code.
    QFuture<void> loadSectionTestList(int kind, const QString& title, int section, std::optional<int> examId);

    QString listTitle;
    QList<SectionTestList> tests;                                         // every list kind but 1
    nlohmann::ordered_json areaMocks = nlohmann::ordered_json::array();   // kind 1: one test array per sub-section
    nlohmann::ordered_json subsections = nlohmann::ordered_json::array(); // as received
    int listType = 0;
    bool isLoading = false;
    int courseAccess = 0; // not 0: every test of the list is unlocked
    bool isLoadingMobile = false;
    QList<GetExamModelData> examList;
    std::optional<QString> selectedExamName;
    std::optional<QString> menuExamName;

private:
    // A reply of a load that a later load of the same list has replaced is dropped.
    quint64 m_examListGeneration = 0;
    quint64 m_testListGeneration = 0;

public:
    // Sign-out: forgets the exam list and the exam chosen by the student who
    // leaves, so the next student starts without them.
    void resetStudentData();
};
