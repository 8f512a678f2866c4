#include "ExamScreenCore.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QWidget>

#include <utility>

#include "CalculatorPanel.h"
#include "Constant.h"
#include "ExamActions.h"
#include "ExamWidgets.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "PalettePanel.h"
#include "PauseDialog.h"
#include "Provider/ExamClock.h"
#include "Provider/StartTestProvider.h"
#include "QuestionArea.h"
#include "SectionTabs.h"
#include "SidePanel.h"
#include "Widgets/ElidedLabel.h"

ExamScreenCore::ExamScreenCore(StartTestProveder& session, Form form, QWidget* screen)
    : QObject(screen), m_form(form), m_screen(screen), m_session(session), m_clock(new ExamClock(m_session, this)),
      m_actions(new ExamActions(m_session, *m_clock, this))
{
    screen->installEventFilter(this);
}

ExamScreenCore::~ExamScreenCore() = default;

void ExamScreenCore::start(const Parts& parts, std::function<bool()> formRefresh)
{
    m_parts = parts;
    m_formRefresh = std::move(formRefresh);
    connect(m_parts.question, &QuestionArea::optionTapped, m_actions, &ExamActions::chooseOption);
    connect(m_parts.tabs, &SectionTabs::tabTapped, m_actions, &ExamActions::selectSection);
    connect(m_parts.calculatorButton, &QAbstractButton::clicked, this, [this] {
        m_actions->callFunction();
        openCalculator();
    });
    connect(&m_session, &ChangeNotifier::changed, this, &ExamScreenCore::scheduleRefresh);
    connect(&m_session, &StartTestProveder::sessionEnded, this, &ExamScreenCore::closePanels);
    connect(m_clock, &ExamClock::ticked, this, &ExamScreenCore::refreshClock);

    // The screen is made in this pass and filled in the next, with the clock
    // started as it is first shown: making and filling a screen of thousands
    // of sections in one pass held the window longer than a frame. Until
    // then the loader stands in the place of the whole test, so nothing half
    // made is seen or can be used.
    m_parts.stack->setCurrentIndex(0);
    m_clockWaits = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            refresh();
            if (std::exchange(m_clockWaits, false))
                m_clock->start();
        },
        Qt::QueuedConnection);
}

void ExamScreenCore::stop()
{
    m_clock->cancel();
    closePanels();
}

bool ExamScreenCore::isShowingLoader() const
{
    return m_parts.stack->currentIndex() == 0;
}

bool ExamScreenCore::sectioned() const
{
    return Constant::testTypeCode == 5 || Constant::testTypeCode == 8;
}

void ExamScreenCore::scheduleRefresh()
{
    // Filing the palette notifies; those notifications change nothing shown.
    if (m_filing || m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(this, &ExamScreenCore::refresh, Qt::QueuedConnection);
}

void ExamScreenCore::fileThePalette()
{
    // This redraw shows the lists as filed; their one notification needs no second one.
    m_filing = true;
    m_session.updatePalette();
    m_filing = false;
}

void ExamScreenCore::refresh()
{
    m_refreshQueued = false;
    if (m_session.isLoading()) {
        m_parts.stack->setCurrentIndex(0);
        return;
    }
    fileThePalette();

    const auto* test = m_session.session().test();
    m_parts.title->setFullText(test ? ServiceText::clamp(test->mockTitle.value_or(QString()), 200) : QString());
    m_parts.calculator->setVisible(test && test->calculator.value_or(0) == 1);
    m_parts.tabs->setVisible(sectioned());
    // The names change only with the records: a test of thousands of
    // sections does not list them all again on every redraw.
    if (sectioned() && (!m_namesVersion || *m_namesVersion != m_session.session().recordsVersion())) {
        m_namesVersion = m_session.session().recordsVersion();
        QStringList names;
        names.reserve(m_session.session().sections().size());
        // One copy of each name rather than three on the way: a test may
        // have thousands of sections.
        for (const auto& section : m_session.session().sections())
            names.append(section.sectionName ? ServiceText::clamp(*section.sectionName, 120) : QString());
        m_parts.tabs->setNames(names);
    }
    refreshClock();
    m_parts.questionNumber->setText(QStringLiteral("Question No.%1 of %2")
                                        .arg(m_session.session().currentIndex() + 1)
                                        .arg(m_session.session().questions().size()));

    if (m_formRefresh()) {
        const auto* row = m_session.session().currentAnswer();
        if (row && row->bookmarked.value_or(0) == 1)
            ExamWidgets::setFilled(m_parts.mark, Theme::kMarkedPurple);
        else
            ExamWidgets::setPlain(m_parts.mark);
    }

    std::optional<QString> sectionName;
    if (sectioned()) {
        const int shown = m_clock->currentSection();
        const auto& sections = m_session.session().sections();
        sectionName =
            shown >= 0 && shown < sections.size() ? sections.at(shown).sectionName.value_or(QString()) : QString();
    }
    m_parts.palette->showSession(m_session, sectionName);
    // The clock starts as the test is first shown, its time on it.
    if (std::exchange(m_clockWaits, false))
        m_clock->start();
    // Filled while the loader still stands over it, the test is shown whole:
    // laid out once, as it shows, rather than after every part filled.
    m_parts.stack->setCurrentIndex(1);
    Q_EMIT refreshed();
}

void ExamScreenCore::refreshClock()
{
    // The mobile chip reads "Time Left:" with the time after a space; its tabs
    // follow the section the clock is in (the desktop tabs move only on taps).
    const bool mobile = m_form == Form::Mobile;
    const QString text = (mobile ? QStringLiteral(" ") : QString()) + m_clock->shownTimerText();
    if (m_parts.clock->text() != text)
        m_parts.clock->setText(text);
    if (mobile && sectioned())
        m_parts.tabs->setHighlighted(m_clock->currentSection());
}

void ExamScreenCore::openCalculator()
{
    const auto form = m_form == Form::Mobile ? CalculatorPanel::Form::Mobile : CalculatorPanel::Form::Desktop;
    CalculatorPanel* panel = CalculatorPanel::open(form, m_screen, *m_actions);
    keepPanel(panel->sidePanel());
}

void ExamScreenCore::openPauseDialog()
{
    const auto form = m_form == Form::Mobile ? PauseDialog::Form::Mobile : PauseDialog::Form::Desktop;
    auto* dialog = new PauseDialog(m_session, form, m_screen->window(), *m_clock, *m_actions);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ExamScreenCore::keepPanel(SidePanel* panel)
{
    m_panels.append(panel);
}

void ExamScreenCore::closePanels()
{
    for (const QPointer<SidePanel>& panel : std::as_const(m_panels)) {
        if (panel)
            panel->dismiss();
    }
    m_panels.clear();
}

bool ExamScreenCore::eventFilter(QObject* watched, QEvent* event)
{
    // Covered by another page: its side panels must not stay over that page.
    if (watched == m_screen && event->type() == QEvent::Hide && !event->spontaneous())
        closePanels();
    return QObject::eventFilter(watched, event);
}
