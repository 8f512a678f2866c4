#pragma once

#include <QObject>

class ExamClock;
class StartTestProveder;
enum class AnswerAction;

// What the controls of both exam screens do: each sends the test time first
// (the timer save), then asks the session for its own work.
//
// No tap is lost: a save tapped while an earlier save of the same question
// waits for its reply queues behind it (the newest tap wins), and a reply
// moves the student on only from the question the tap was made on, so a
// double click never skips a question. "Save & Next" and "Clear Response"
// pass the answer row's own review mark, so they never clear a mark the
// service holds. Once the time is up they change no answer and say so.
class ExamActions final : public QObject
{
    Q_OBJECT
public:
    ExamActions(StartTestProveder& session, ExamClock& clock, QObject* parent = nullptr);
    ~ExamActions() override;

    void callFunction();
    void chooseOption(int optionNumber);
    void markForReviewAndNext();
    void clearResponse();
    void saveAndNext();
    // Back one question; the mobile form refills the typed answer afterwards.
    void previous(bool refillTyped);
    // A palette tile; the mobile form refills the typed answer afterwards.
    void openQuestion(int index, bool refillTyped);
    // A section tab: switches only when the test allows it.
    void selectSection(int index);

    // True while an answer save started here waits for its reply.
    bool isSaving() const { return m_inFlight > 0; }
    // The review mark that "Save & Next" and "Clear Response" pass: the row's own.
    int rowBookmark() const;

Q_SIGNALS:
    void savingChanged(bool saving);

private:
    bool hasQuestion() const;
    void save(AnswerAction action, int bookmark);

    StartTestProveder& m_session;
    ExamClock& m_clock;
    int m_inFlight = 0;
};
