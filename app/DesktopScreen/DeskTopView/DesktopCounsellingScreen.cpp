/*
 * Shows the counselling sessions held by the lecture provider as cards of a fixed size, in a grid
 * whose column count follows the page width. A stack of four pages shows a spinner, the grid, an
 * empty text or a failure panel, and refresh picks the page by index. When there is an answer,
 * refresh rebuilds the cards and then calls resizeEvent itself, so the placing of cards lives in
 * one method.
 */
#include "DesktopScreen/DeskTopView/DesktopCounsellingScreen.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Provider/LectureProveder.h"
#include "Widgets/LectureStrip.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/ReloadWhenOpened.h"

DesktopCounsellingScreen::DesktopCounsellingScreen(LectureProveder& lectures, QWidget* parent)
    : QWidget(parent), m_lectures(lectures), m_stack(new QStackedLayout), m_grid(new QGridLayout)
{
    setObjectName(QStringLiteral("DesktopCounsellingScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#DesktopCounsellingScreen { background: %1; border-radius: %2px; }")
                      .arg(Theme::css(Theme::kPageBackground))
                      .arg(Theme::kRadiusPanel));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 16, 16);
    auto* title = new QLabel(QStringLiteral("Counselling"));
    title->setFont(AppFont::title(QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    column->addWidget(title);
    column->addLayout(m_stack, 1);
    auto* spinner = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinner);
    spinnerColumn->addWidget(new BusyIndicator(nullptr, 32), 0, Qt::AlignCenter);
    // The order of the addWidget calls fixes the indices refresh uses: 0 spinner, 1 grid, 2 "No
    // data", 3 failure panel.
    m_stack->addWidget(spinner);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    m_grid->setSpacing(30);
    bodyColumn->addLayout(m_grid);
    // The stretch takes the spare height, so a few cards stay at the top instead of spreading down
    // the page.
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    m_stack->addWidget(scroll);
    auto* none = new QLabel(QStringLiteral("No data"));
    none->setObjectName(QStringLiteral("counsellingEmpty"));
    none->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(none);
    // Sessions that did not come are not "No data".
    m_stack->addWidget(new LoadFailurePanel(QStringLiteral("The counselling sessions could not be loaded."),
                                            [&lectures] { lectures.loadCounselingSessionData(); }));
    connect(&m_lectures, &LectureProveder::changed, this, &DesktopCounsellingScreen::refresh);
    refresh();
    // The page loads nothing of its own: it shows what My Prep loaded.
    ReloadWhenOpened::watch(
        this, [&lectures] { return lectures.counsellingFailed() && !lectures.counsellingLoading(); },
        [&lectures] { lectures.loadCounselingSessionData(); });
}

DesktopCounsellingScreen::~DesktopCounsellingScreen() = default;

void DesktopCounsellingScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A width of 1000 gives 960 / 300 = 3 columns. A width of 200 gives 0, raised to 1, which also
    // keeps the division and remainder below from using zero.
    const int columns = qMax(1, (width() - 40) / 300);
    if (columns == m_columns)
        return;
    m_columns = columns;
    // Cards fill the grid row by row: with 3 columns, index 4 lands in row 1, column 1.
    // removeWidget only takes the card out of the layout and does not delete it.
    for (int i = 0; i < m_cards.size(); ++i) {
        m_grid->removeWidget(m_cards.at(i));
        m_grid->addWidget(m_cards.at(i), i / columns, i % columns, Qt::AlignLeft | Qt::AlignTop);
    }
}

void DesktopCounsellingScreen::refresh()
{
    const LectureProveder& lectures = m_lectures;
    // Loading is tested before failure, so the spinner wins while both hold. Both early returns
    // leave the old cards and m_cardCount as they were.
    if (lectures.counsellingLoading()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    if (lectures.counsellingFailed()) {
        m_stack->setCurrentIndex(3);
        return;
    }
    const auto& sessions = lectures.counsellingSessions();
    m_stack->setCurrentIndex(sessions.isEmpty() ? 2 : 1);
    // A deleted card leaves the grid by itself, but the list would keep dangling pointers that
    // resizeEvent walks through, so it is cleared at once.
    qDeleteAll(m_cards);
    m_cards.clear();
    for (const CounselingSessionModel& session : sessions) {
        // A missing date or time counts as empty text. With only the time "10:00" the joined text
        // is " 10:00", and the trim below removes the space.
        const QString when = session.counselingDate.value_or(QString()) + QLatin1Char(' ') +
                             session.counselingTime.value_or(QString());
        const QString groupTitle = session.group ? session.group->title.value_or(QString()) : QString();
        // JOIN has no action on this page; the My Prep cards open the session.
        QWidget* card =
            LectureStrip::card(Constant::examName, groupTitle, when.trimmed(), QStringLiteral("JOIN"), {});
        card->setFixedSize(270, 150);
        m_cards << card;
    }
    m_cardCount = int(m_cards.size());
    // A computed column count is at least 1, so 0 never matches it and resizeEvent cannot return
    // before it has placed the new cards.
    m_columns = 0;
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
}
