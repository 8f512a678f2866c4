#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class BusyIndicator;
class ElidedLabel;
class ExamActions;
class ExamClock;
class ExamScreenCore;
class KeypadPanel;
class PalettePanel;
class QLabel;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QuestionArea;
class SectionTabs;
class StartTestProveder;

// The desktop exam screen: one question of the current list at a time with
// its options or typed answer, the action bar, the section tabs and clock,
// the question palette at the right, and the question paper, instructions,
// calculator, keypad and pause dialog. Everything shown comes from the
// session through the core it shares with the mobile screen; this screen
// lays it out.
class StartExamScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit StartExamScreen(StartTestProveder& session, QWidget* parent = nullptr);
    ~StartExamScreen() override;

    ExamClock& clock() const;
    ExamActions& actions() const;

    // Opens the numeric keypad; keypadClosed() follows when it closes.
    void showKeyBoardFunc();
    void openCalculator();
    void openPauseDialog();

    // For tests and screenshots.
    QuestionArea* questionArea() const { return m_question; }
    PalettePanel* palettePanel() const { return m_palette; }
    SectionTabs* sectionTabs() const { return m_tabs; }
    QPushButton* actionButton(const QString& label) const;
    QLabel* clockLabel() const { return m_clockText; }
    QLabel* questionNumber() const { return m_questionNo; }
    QToolButton* keyboardIcon() const { return m_keyboard; }
    QWidget* calculatorControls() const { return m_calculatorBox; }
    KeypadPanel* keypad() const;
    bool isShowingLoader() const;

Q_SIGNALS:
    void keypadClosed();
    // A refresh has been laid out (the benchmark waits for it).
    void refreshed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTitleBar();
    QWidget* buildInfoBar();
    QWidget* buildQuestionBar();
    QWidget* buildActionBar();
    bool refreshForm();

    ExamScreenCore* m_core;
    QStackedLayout* m_stack;
    BusyIndicator* m_loader;
    ElidedLabel* m_title = nullptr;
    SectionTabs* m_tabs = nullptr;
    QLabel* m_clockText = nullptr;
    QWidget* m_calculatorBox = nullptr;
    QToolButton* m_calculator = nullptr;
    QLabel* m_marks = nullptr;
    QLabel* m_negative = nullptr;
    QLabel* m_questionNo = nullptr;
    QToolButton* m_keyboard = nullptr;
    QuestionArea* m_question = nullptr;
    QList<QPushButton*> m_actionButtons;
    // The action bar: its two groups side by side, or one above the other
    // where the window leaves too little room for one row.
    QWidget* m_actionBar = nullptr;
    QWidget* m_actionGroups[2] = {nullptr, nullptr};
    void fitToWidth();
    PalettePanel* m_palette = nullptr;
    QPointer<KeypadPanel> m_keypad;
};
