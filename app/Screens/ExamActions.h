#pragma once

#include <QObject>

class ExamClock;
class StartTestProveder;
enum class AnswerAction;

// What the controls of both exam screens do: each sends the test time first
// (the timer save), then asks the session for its own work.
//
// One tap is one save: while an answer save started here waits for its
// reply, "Save & Next", "Mark for Review & Next" and "Clear Response" do
// nothing, so a double click never sends the question twice and never skips
// the question after it. "Save & Next" and "Clear Response" pass the answer
// row's own review mark, so they never clear a mark the service holds.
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

    bool isSaving() const { return m_saving; }
    // The review mark that "Save & Next" and "Clear Response" pass: the row's own.
    int rowBookmark() const;

Q_SIGNALS:
    void savingChanged(bool saving);

private:
    bool hasQuestion() const;
    void save(AnswerAction action, int bookmark);
    void setSaving(bool saving);

    StartTestProveder& m_session;
    ExamClock& m_clock;
    bool m_saving = false;
};
