#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "Model/SectionTestModel.h"
#include "Model/StartTestModel.h"
#include "PaletteTallies.h"
#include "TypedAnswers.h"

// The action a control passes with an answer save.
enum class AnswerAction {
    saveAndNext = 0,
    clearResponse = 1,
    markForReviewAndNext = 2,
};

// The records of one running test and what the student does to them: the
// current question and section, the chosen and typed answers, the palette
// lists and the question's seconds. No requests: the test-session state
// object sends what these records hold. changed is called wherever a screen
// has something new to draw. The palette's tallies and the typed answers are
// parts of their own (palette(), typed()).
class TestSession
{
public:
    using json = nlohmann::ordered_json;
    using Test = StartTestModel::Test;
    using Result = StartTestModel::Result;
    using QuestionList = StartTestModel::QuestionList;
    using AnswerListModel = StartTestModel::AnswerListModel;
    using StartSectionListModel = StartTestModel::StartSectionListModel;

    using TypedAnswer = TypedAnswers::Pending;

    explicit TestSession(std::function<void()> changed);
    ~TestSession();
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    const SectionTestList& currentTest() const { return m_currentTest; }
    const QStringList& options() const { return m_options; }
    const QList<QuestionList>& questions() const { return m_questions; }
    const QList<Test>& tests() const { return m_tests; }
    const QList<Result>& results() const { return m_results; }
    const QList<AnswerListModel>& answers() const { return m_answers; }
    const QList<StartSectionListModel>& sections() const { return m_sections; }
    int currentSection() const { return m_currentSection; }
    int questionSeconds() const { return m_questionSeconds; }
    int currentIndex() const { return m_currentIndex; }
    const QList<json>& pendingAnswers() const { return m_pendingAnswers; }
    // Changes whenever the records are replaced (a start, a reset): what a
    // screen made from the sections (their names) is made again only then.
    quint64 recordsVersion() const { return m_recordsVersion; }

    // The palette's tallies of the current list.
    PaletteTallies& palette() { return m_palette; }
    const PaletteTallies& palette() const { return m_palette; }
    // The answer box, its keypad and the typed answers no save has carried.
    TypedAnswers& typed() { return m_typed; }
    const TypedAnswers& typed() const { return m_typed; }

    // Readers of the running session; nullptr / empty when none.
    const Test* test() const { return m_tests.isEmpty() ? nullptr : &m_tests.front(); }
    const Result* result() const { return m_results.isEmpty() ? nullptr : &m_results.front(); }
    const QuestionList* currentQuestion() const;
    const AnswerListModel* currentAnswer() const;
    json currentPendingAnswer() const;
    bool hasSectionTimers() const; // the test's own flag, and sections to time

    // Counts what the student does to the session (moves, option taps, typed
    // answers, clears, marks): a save's outcome moves the student on only
    // while it is unchanged since the tap.
    quint64 lastAct() const { return m_lastAct; }

    // A start: the records of its reply replace the old ones, first question current.
    void begin(StartTestModel::StartSession&& session);
    // After a start: answers of this attempt newer than what the start's reply
    // holds (saves the service may not have, or may have had overwritten by
    // an older one that landed late), by question id: answer and mark. Each
    // takes the place of its question's row as the row's list is shown (the
    // current one now, a section's when it is opened), once.
    struct NewerAnswer
    {
        json answer;
        int bookmark = 0;
    };
    void restoreAnswers(QHash<int, NewerAnswer> answers);
    // After a start: the attempt's clock starts with at most seconds left (at
    // least seconds used, for a clock that counts up), when its reply gives one.
    void limitTimeLeft(int seconds, bool countsUp);
    // Before a start: the question and section fields go back to their first.
    void rewind();
    void setCurrentTest(const SectionTestList& test);
    void clearData();
    void clearData2();
    // Sign-out: every record of the last student's test.
    void reset();

    void changeSection(int index);
    void addValueOneliner();
    void chooseOption(int optionNumber); // the current question's pending answer := n
    void clearCurrentResponse();         // the row's answer and the pending answer := ""
    void toggleCurrentBookmark();        // before "Mark for Review & Next"
    void goToQuestion(int index);        // palette tap: current, viewed, typed text refilled
    void previousQuestion();             // back one; nothing sent, nothing marked

    // What a section keeps when the student leaves it.
    void keepSectionAnswers(int sectionIndex); // the live rows go into that section
    void setSectionTimeLeft(int sectionIndex, int seconds);
    // The clock's second on the current question: counted, and kept in its row.
    void countQuestionSecond();

    // A save of question index starts: its row takes the pending answer,
    // which is returned; none when there is no such row.
    std::optional<json> takeAnswerToSave(int index, int questionId);
    // A save went through or may have: its row keeps the seconds it carried,
    // if the row still shows that question.
    void setTimeTaken(int index, int questionId, int seconds);
    // After a save: "Save & Next" and "Mark for Review & Next" go to the next
    // question (the first after the last); any action reloads the question.
    void moveOn(int action);

private:
    friend class TypedAnswers;

    // The palette tallies and the answers waiting to be sent.
    void clearTallies();

    void reloadCurrentQuestion(); // options and question seconds of the current row
    // Empties the question, answer and section lists; long ones are freed on a worker.
    void releaseRecords();
    // The live rows take the newer answers that belong to them.
    void applyNewerAnswers();

    std::function<void()> m_changed;
    SectionTestList m_currentTest;
    QStringList m_options;
    QList<QuestionList> m_questions;
    QList<Test> m_tests;
    QList<Result> m_results;
    QList<AnswerListModel> m_answers;
    QList<StartSectionListModel> m_sections;
    int m_currentSection = 0;
    int m_questionSeconds = 0;
    int m_currentIndex = 0;
    QList<json> m_pendingAnswers;
    quint64 m_lastAct = 0;
    quint64 m_recordsVersion = 0;
    PaletteTallies m_palette;
    TypedAnswers m_typed;
    QHash<int, NewerAnswer> m_newerAnswers;
};
