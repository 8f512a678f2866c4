#pragma once

#include <QByteArrayView>
#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "Api/Load.h"
#include "Model/GetExamModelData.h"
#include "Model/SectionTestModel.h"
#include "State/ChangeNotifier.h"

// The test catalogue: the exams the student can choose, the chosen exam, and
// the one test list currently loaded.
class AllTestListProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    AllTestListProveder();
    ~AllTestListProveder() override;

    // Where an exam change leads outside the catalogue: the Home page's
    // lectures of the new exam and, on the desktop, the shell back on Home and
    // the Learn page on its first screen. The app links them to the lectures'
    // and the shell's state; an unlinked step is left out.
    struct Links
    {
        std::function<void(std::optional<int> examId)> loadHomeLectures;
        std::function<void(const QString& screenKey)> showScreenAndClearGroup;
        std::function<void(const QString& key)> changeLectureScreen;
    };
    void setLinks(Links links) { m_links = std::move(links); }

    // Title given to the last list load ("Full Mock", "Full Mocks", "Advance
    // Full Mock", a section name or empty); the desktop list picks its tab by it.
    const QString& listTitle() const { return m_listTitle; }
    const QList<SectionTestList>& tests() const { return m_tests; } // every list kind but 1
    // Kind 1 only: one array of test objects per sub-section, as received.
    const nlohmann::ordered_json& areaMocks() const { return m_areaMocks; }
    const nlohmann::ordered_json& subsections() const { return m_subsections; } // as received
    int listType() const { return m_listType; }
    bool isLoading() const { return m_listLoad.isBusy(); }
    int courseAccess() const { return m_courseAccess; } // not 0: every test of the list is unlocked
    bool isLoadingMobile() const { return m_listLoad.isBusy(); }
    // The last list load ended without a readable list: the page says it
    // could not load and offers a retry, not the empty state.
    bool listFailed() const { return m_listLoad.hasFailed(); }
    const QList<GetExamModelData>& examList() const { return m_examList; }
    bool isExamListLoading() const { return m_examLoad.isBusy(); }
    // The last "/getExam" load ended without a readable list (no reply, an
    // error status, a reply of the wrong shape, no exam that can be chosen);
    // the chooser offers a retry.
    bool examListFailed() const { return m_examListFailed; }
    const std::optional<QString>& selectedExamName() const { return m_selectedExamName; }
    const std::optional<QString>& menuExamName() const { return m_menuExamName; }
    // How many list loads have started; a series load that a later list load
    // overtook leaves the list to that load.
    quint64 listGeneration() const { return m_listGeneration; }

    // Replaces examList from "/getExam"; a failed or unreadable reply leaves it
    // empty. Exams without an id or a name are left out; a reply of none but
    // those is a failed load.
    QFuture<void> loadGetExamData();
    // Makes examName/examId the chosen exam (session values and sign-in record),
    // reloads the home lectures, resets the desktop shell and closes the dialog
    // that asked for it.
    QFuture<void> changeExam(const QString& examName, int examId);
    // Loads one test list from "/section-tests"; kind is the TestCategory code.
    // The list is replaced only by a reply read whole; a failed load leaves
    // the list empty.
    QFuture<void> loadSectionTestList(int kind, const QString& title, int section, std::optional<int> examId);
    // Loads the last list again, with the same kind, title, section and exam.
    QFuture<void> reloadSectionTestList();

    // A "/section-tests" reply, read whole.
    struct TestListReply
    {
        QList<SectionTestList> tests;     // every kind but 1
        nlohmann::ordered_json areaMocks; // kind 1
        nlohmann::ordered_json subsections;
        int courseAccess = 0;
    };
    // Reads the parsed reply of a list of kind; throws RecordJson::RecordError
    // on a reply of the wrong shape.
    static TestListReply readTestList(const Api::JsonView& reply, int kind);

private:
    Links m_links;
    QString m_listTitle;
    QList<SectionTestList> m_tests;
    nlohmann::ordered_json m_areaMocks = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_subsections = nlohmann::ordered_json::array();
    int m_listType = 0;
    int m_courseAccess = 0;
    QList<GetExamModelData> m_examList;
    std::optional<QString> m_selectedExamName;
    std::optional<QString> m_menuExamName;
    quint64 m_listGeneration = 0;
    Api::Load m_examLoad;
    bool m_examListFailed = false;
    Api::Load m_listLoad;
    struct ListRequest
    {
        int kind = 0;
        QString title;
        int section = 0;
        std::optional<int> examId;
    };
    ListRequest m_lastList;

public:
    // Sign-out: forgets the exam list, the exam chosen and the test list of
    // the student who leaves, so the next student starts without them.
    void resetStudentData();
};
