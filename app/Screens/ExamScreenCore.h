#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class ExamActions;
class ElidedLabel;
class ExamClock;
class PalettePanel;
class QAbstractButton;
class QLabel;
class QPushButton;
class QStackedLayout;
class QWidget;
class QuestionArea;
class SectionTabs;
class SidePanel;
class StartTestProveder;

// What the desktop and the mobile exam screens share: the session with its
// clock and actions, the parts both show (the test's title, the section tabs,
// the calculator, the clock, the question number, the question, the bookmark
// on "Mark for Review & Next" and the palette), one refresh on the session's
// notifications, and the side panels, closed when the session ends or the
// screen is covered. Each screen builds and lays out its own widgets, hands
// them over in start(), and fills what only it shows in its form refresh.
class ExamScreenCore final : public QObject
{
    Q_OBJECT
public:
    enum class Form {
        Desktop,
        Mobile,
    };

    // The screen's widgets that the core fills.
    struct Parts
    {
        QStackedLayout* stack = nullptr; // the loader at 0, the test at 1
        ElidedLabel* title = nullptr;    // cut with an ellipsis, the whole title as its tooltip
        SectionTabs* tabs = nullptr;
        QWidget* calculator = nullptr;               // shown when the test allows one
        QAbstractButton* calculatorButton = nullptr; // opens the calculator
        QLabel* clock = nullptr;
        QLabel* questionNumber = nullptr;
        QuestionArea* question = nullptr;
        QPushButton* mark = nullptr;
        PalettePanel* palette = nullptr;
    };

    ExamScreenCore(StartTestProveder& session, Form form, QWidget* screen);
    ~ExamScreenCore() override;

    StartTestProveder& session() const { return m_session; }
    ExamClock& clock() const { return *m_clock; }
    ExamActions& actions() const { return *m_actions; }

    // Wires the parts to the session; on the next pass of the event loop
    // shows it and starts the clock (the loader is shown until then).
    // formRefresh fills what only the screen shows, after the shared parts;
    // it returns whether a question is shown (the bookmark follows it then).
    void start(const Parts& parts, std::function<bool()> formRefresh);
    // Cancels the clock and closes the side panels; the screen calls it as it goes.
    void stop();

    bool isShowingLoader() const;
    // Mock tests of the sectioned kinds show the section tabs and time each section.
    bool sectioned() const;
    void scheduleRefresh();

    void openCalculator();
    void openPauseDialog();
    // The panel closes with the session or when the screen is covered.
    void keepPanel(SidePanel* panel);
    void closePanels();

Q_SIGNALS:
    // A refresh has been laid out.
    void refreshed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void refreshClock();
    void fileThePalette();

    Form m_form;
    QWidget* m_screen;
    StartTestProveder& m_session;
    ExamClock* m_clock;
    ExamActions* m_actions;
    Parts m_parts;
    std::function<bool()> m_formRefresh;
    QList<QPointer<SidePanel>> m_panels;
    bool m_refreshQueued = false;
    bool m_clockWaits = false; // until the first refresh after start()
    bool m_filing = false;
    // The records whose section names the tabs show.
    std::optional<quint64> m_namesVersion;
};
