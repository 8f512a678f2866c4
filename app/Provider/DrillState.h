#pragma once

#include <QFuture>
#include <QList>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

#include "State/ChangeNotifier.h"
#include "State/Routes.h"

class Timer;

// The run of a drill that both the speed-maths and the vocabulary drills
// share: the score load that resumes, starts or shows the result of a run,
// the question load, the question countdown (100 ms ticks), the answer step,
// the three-tick pause between questions, the score saves, the stored
// counters and the answer history. The two drills differ in their paths,
// keys, question record and question time only.
class DrillState : public ChangeNotifier
{
    Q_OBJECT
public:
    // What tells the two drills apart.
    struct Setup
    {
        QString scorePath;          // "/speedmath-score"
        QString questionPath;       // "/speed-math"
        QString savePath;           // "/save-speedmath-score"
        QString scoreKey;           // "speed_score"
        QString totalKey;           // "speed_total"
        QString statusKey;          // "checkListData"
        QString historyKey;         // "speed_math_data_list"
        QString desktopScreen;      // the desktop shell's screen name of the drill page
        Routes::Page<> mobileRoute; // the full page of the mobile form
        QString title;              // the result page's title
        double step;                // what one 100 ms tick takes off the remaining fraction
        int seconds;                // the question time the countdown label counts from
    };

    // Where the drill leads outside itself: the desktop shell's page switch,
    // which the app links to the shell's state. Unlinked, the desktop form
    // opens no page.
    struct Links
    {
        std::function<void(const QString& screenKey)> showScreen;
    };
    void setLinks(Links links) { m_links = std::move(links); }

    ~DrillState() override;

    // Forgets the signed-in student's run: timers stopped, questions and
    // saves on their way dropped, counters and history emptied.
    void resetStudentData();

    const Setup& setup() const { return m_setup; }

    const QString& selectedAnswer() const { return m_selectedAnswer; }
    const QString& revealedAnswer() const { return m_revealedAnswer; }
    const QStringList& choices() const { return m_choices; }
    // The text of the current question: the equation, or the word's meaning.
    const QString& questionText() const { return m_questionText; }
    int pauseCounter() const { return m_pauseCounter; }
    const QList<int>& statusRow() const { return m_statusRow; }
    int questionCount() const { return m_questionCount; }
    // A question is on its way, the first of a run or the next one.
    bool isLoading() const { return m_isLoading; }
    // The last question load ended without a question to put (no reply, not
    // JSON, no question, answer or choices in it): the page says so and
    // offers a retry instead of an earlier question; nothing is counted.
    bool questionFailed() const { return m_questionFailed; }
    int correctAnswers() const { return m_correctAnswers; }
    int attemptedQuestions() const { return m_attemptedQuestions; }
    double progress() const { return m_progress; }
    bool isBusy() const { return m_isBusy; }
    // The answer history: objects with "question", "answer" and "isRight".
    const nlohmann::ordered_json& history() const { return m_history; }
    bool questionTimerRunning() const;
    bool pauseRunning() const;
    // The whole seconds the countdown label shows.
    int secondsLeft() const { return int(m_setup.seconds * m_progress); }
    // Whether a tap on a choice is taken now: the question is open and unanswered.
    bool isQuestionOpen() const;

    // The score load of a home tile: resumes the run, starts a new one or
    // shows the result page when the run is over.
    QFuture<void> loadScore(QObject* context, int count);
    // The question load; reset starts the run's status row and counters.
    QFuture<void> loadQuestion(bool reset, int correct, int attempted, int answered, int count);
    // Loads the question again after a failed load; the run stays as it was.
    QFuture<void> retryQuestion();
    void startDecrement();
    void startTimer(int attempted, int correct);
    // The student's tap on choice index of the open question.
    void chooseAnswer(int index);
    // Tells the service of one answer. Saves go out one at a time, oldest
    // first; one that does not reach the service waits and goes out again
    // before the next one (and before the next score load).
    QFuture<void> saveScore(int isCorrect);
    // Answers of the run the service has not taken yet.
    int unsentSaves() const { return int(m_unsent.size()); }
    void saveData(const nlohmann::ordered_json& history);
    void save(int correct, int total);
    void saveIntList(const QList<int>& statusRow);
    nlohmann::ordered_json getSaveData() const;
    // Stops the question countdown and the pause; the open question stays
    // unanswered and a question still on its way is dropped. Every desktop
    // page switch calls it.
    void closeTimer();

protected:
    explicit DrillState(Setup setup);

    struct Question
    {
        QString text;   // the question shown and kept in the history
        QString answer; // the right choice
        QStringList choices;
        nlohmann::ordered_json historyQuestion; // the "question" of its history entry
    };
    // Reads a question reply into the drill's own record; nullopt when the
    // reply has no question, no answer to judge by or no choices, so the
    // load fails.
    virtual std::optional<Question> takeQuestion(const Api::JsonView& reply) = 0;

private:
    void tick();
    void pauseTick();
    void expire();
    void appendHistory(int isCorrect);
    void openDrillPage();
    void openResultPage(int correct);
    void setStatus(int index, int status);
    // Sends the waiting saves, oldest first; true when none is left.
    QFuture<bool> sendUnsent();
    void sendNext(std::shared_ptr<QPromise<bool>> done);
    QFuture<void> requestScore(QObject* context, int count, quint64 generation);
    static QString unsavedMessage();
    // The stored history of a run the service counts attempted answers of:
    // answers whose saves never arrived are dropped, so the page and the
    // service agree.
    void matchHistoryTo(int attempted, int count);

    Setup m_setup;
    Links m_links;
    QString m_selectedAnswer;
    QString m_revealedAnswer;
    QStringList m_choices;
    QString m_questionText;
    nlohmann::ordered_json m_historyQuestion;
    QString m_answerText;
    int m_pauseCounter = 3;
    QList<int> m_statusRow;
    int m_questionCount = 0;
    bool m_isLoading = false;
    bool m_questionFailed = false;
    bool m_questionPending = false; // a question load is on its way
    int m_correctAnswers = 0;
    int m_attemptedQuestions = 0;
    double m_progress = 0.0;
    bool m_isBusy = false;
    nlohmann::ordered_json m_history = nlohmann::ordered_json::array();
    Timer* m_questionTimer;
    Timer* m_pauseTimer;
    int m_pauseAttempted = 0;
    int m_pauseCorrect = 0;
    quint64 m_questionGeneration = 0;
    quint64 m_scoreGeneration = 0;
    // Saves the service has not taken yet, oldest first: whose, and "is_correct".
    struct UnsentSave
    {
        QString studentId;
        int isCorrect = 0;
    };
    std::deque<UnsentSave> m_unsent;
    std::optional<QFuture<bool>> m_sending;
};
