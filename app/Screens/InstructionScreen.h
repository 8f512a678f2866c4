#pragma once

#include <QWidget>

#include "Model/SectionTestModel.h"

class BusyIndicator;
class InstructionsBody;
class Navigator;
class QPushButton;
class QToolButton;
class ProfileContainer;
class StartTestProveder;

// The page a test starts from: its instructions and "I am ready to begin".
// A tap starts the test at most once in ten seconds: the button gives way to
// a loading indicator and returns ten seconds after the accepted tap, whatever
// the start's outcome.
class InstructionScreen final : public QWidget
{
    Q_OBJECT
public:
    InstructionScreen(StartTestProveder& session, Navigator* navigator, const SectionTestList& test,
                      QWidget* parent = nullptr);
    ~InstructionScreen() override;

    bool canStart() const { return m_canStart; }
    // A tap of "I am ready to begin".
    void readyTapped();
    // The avatar's panel from the right edge, with the student's first name.
    void openProfilePanel();

    QPushButton* startButton() const { return m_start; }
    QToolButton* backButton() const { return m_back; }
    InstructionsBody* body() const { return m_body; }

private:
    void showStartState();

    StartTestProveder& m_session;
    Navigator* m_navigator;
    SectionTestList m_test;
    bool m_canStart = false;
    InstructionsBody* m_body;
    QPushButton* m_start;
    BusyIndicator* m_busy;
    QToolButton* m_back;
};
