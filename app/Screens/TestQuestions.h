#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class ElidedLabel;
class ExamActions;
class ExamClock;
class ExamScreenCore;
class Navigator;
class PalettePanel;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QuestionArea;
class SectionTabs;
class SidePanel;
class StartTestProveder;

// The mobile exam screen: the same session as the desktop screen on a narrow
// window, through the core both share. A clock strip with the section tabs,
// the question with its options or a typed-answer field, three icon buttons
// at the bottom, and the palette in a drawer from the right. The system back does nothing here: the test is
// left only by pausing or submitting.
class QuestionsPage final : public QWidget
{
    Q_OBJECT
public:
    QuestionsPage(StartTestProveder& session, Navigator* navigator, QWidget* parent = nullptr);
    ~QuestionsPage() override;

    ExamClock& clock() const;
    ExamActions& actions() const;

    void openPaletteDrawer();
    void openCalculator();
    void openPauseDialog();

    // For tests and screenshots.
    QuestionArea* questionArea() const { return m_question; }
    SectionTabs* sectionTabs() const { return m_tabs; }
    PalettePanel* drawerContent() const;
    SidePanel* drawer() const;
    QLabel* clockLabel() const { return m_clockText; }
    QLabel* questionNumber() const { return m_questionNo; }
    QLabel* noData() const { return m_noData; }
    QWidget* bottomBar() const { return m_bottom; }
    QToolButton* calculatorButton() const { return m_calculator; }
    QToolButton* pauseButton() const { return m_pause; }
    QToolButton* bottomButton(const QString& name) const;
    QPushButton* actionButton(const QString& label) const;
    QWidget* avatar() const { return m_avatar; }
    bool isShowingLoader() const;

Q_SIGNALS:
    void refreshed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildTitleBar();
    QWidget* buildClockStrip();
    QWidget* buildBottomBar();
    bool refreshForm();

    Navigator* m_navigator;
    ExamScreenCore* m_core;
    QStackedLayout* m_stack;
    QWidget* m_titleBar = nullptr;
    QWidget* m_clockStrip = nullptr;
    ElidedLabel* m_title = nullptr;
    QWidget* m_avatar = nullptr;
    QLabel* m_clockText = nullptr;
    QToolButton* m_pause = nullptr;
    QToolButton* m_calculator = nullptr;
    SectionTabs* m_tabs = nullptr;
    QLabel* m_questionNo = nullptr;
    QLabel* m_noData = nullptr;
    QScrollArea* m_scroll = nullptr;
    QuestionArea* m_question = nullptr;
    QList<QPushButton*> m_actionButtons;
    QWidget* m_bottom = nullptr;
    QPointer<PalettePanel> m_drawerContent; // lent to the drawer while it is open
    QPointer<SidePanel> m_drawer;
};
