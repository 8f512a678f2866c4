#include "PastLectureGroups.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/TabOrder.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "LazyRowList.h"
#include "LectureActions.h"
#include "LectureRules.h"
#include "LectureStrip.h"
#include "LoadFailurePanel.h"
#include "Provider/LectureProveder.h"
#include "ReloadWhenOpened.h"

PastLectureGroups::PastLectureGroups(const LectureActions::States& states, Navigator* navigator, QWidget* parent)
    : QWidget(parent), m_actions(states, navigator), m_stripStates{.lectures = states.lectures,
                                                                   .home = states.home,
                                                                   .courses = states.courses,
                                                                   .menu = states.menu,
                                                                   .navigator = navigator},
      m_lectures(states.lectures), m_stack(new QStackedLayout(this)), m_list(new QVBoxLayout)
{
    setObjectName(QStringLiteral("pastLectureGroups"));
    auto* spinner = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinner);
    spinnerColumn->addWidget(new BusyIndicator(nullptr, 32), 0, Qt::AlignCenter);
    m_stack->addWidget(spinner);
    auto* scroll = ScrollPage::make(nullptr, QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll = scroll;
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 8, 0);
    column->addLayout(m_list);
    column->addStretch(1);
    m_list->setSpacing(8);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    m_stack->addWidget(scroll);
    m_stack->addWidget(
        new LoadFailurePanel(QStringLiteral("The previous lectures could not be loaded."),
                             [&lectures = m_lectures] { lectures.loadPastLecturesData(Constant::examId); }));
    connect(&m_lectures, &LectureProveder::changed, this, &PastLectureGroups::refresh);
    refresh();
    ReloadWhenOpened::watch(
        this, [&lectures = m_lectures] { return lectures.live().pastFailed() && !lectures.live().pastLoading(); },
        [&lectures = m_lectures] { lectures.loadPastLecturesData(Constant::examId); });
}

PastLectureGroups::~PastLectureGroups() = default;

void PastLectureGroups::refresh()
{
    const LectureProveder& lectures = m_lectures;
    if (lectures.live().pastLoading()) {
        m_stack->setCurrentIndex(0);
        // The days shown go now, under the spinner, rather than in the pass
        // that shows the lectures to come; the days are then made again
        // whatever comes. Not with the keyboard in a day: the days that come
        // take it back as they always did.
        const QWidget* focus = QApplication::focusWidget();
        if (m_groups > 0 && !(focus && m_scroll->isAncestorOf(focus))) {
            LayoutTools::clear(m_list);
            m_groups = 0;
            m_shownDays.clear();
            m_shownIds.clear();
            m_grouped = false;
        }
        return;
    }
    if (lectures.live().pastFailed()) {
        // Not a page without lectures: they did not come.
        m_stack->setCurrentIndex(2);
        return;
    }
    // The state notifies for every change of the learning pages; the days
    // are grouped again only when the past lectures changed.
    if (m_grouped && m_groupedGeneration == lectures.live().pastGeneration()) {
        m_stack->setCurrentIndex(1);
        return;
    }
    m_grouped = true;
    m_groupedGeneration = lectures.live().pastGeneration();
    // Grouped by day as they were read; the rows of a day are made from
    // these as they come into view.
    const QList<LiveLectureModel::Data> all = lectures.live().pastLectures();
    const QList<LectureProveder::PastDay> days = lectures.live().pastDays();
    QList<int> ids;
    ids.reserve(all.size());
    for (const LiveLectureModel::Data& lecture : all)
        ids.append(lecture.id.value_or(0));
    if (days == m_shownDays && ids == m_shownIds) {
        m_stack->setCurrentIndex(1);
        return;
    }
    m_shownDays = days;
    m_shownIds = std::move(ids);
    // The days of the lectures before go while the list is still out of
    // sight: shown again only to be dropped, each would be laid out first.
    LayoutTools::clear(m_list);
    m_groups = int(days.size());
    // Only the days in view are made, those just below them one at a time
    // once the page stands.
    auto* rows = new LazyRowList;
    rows->setSpacing(m_list->spacing());
    rows->setRowsBelowViewLater(true);
    // The days' headings and dividers take their colours from here: one
    // sheet for the list instead of one on each.
    rows->setStyleSheet(QStringLiteral("#pastDay { color: %1; } #pastDivider { color: %2; }")
                            .arg(Theme::css(Theme::kTextFaint))
                            .arg(Theme::css(Theme::kDivider)));
    m_list->addWidget(rows);
    // The list takes its place in the page before any day is made: left at
    // the size a new widget has, it would make the days for that size, and
    // again once laid out. Laid out with no rows yet it has no height and
    // makes none; the days in view are made once the page lays it out at
    // its whole height.
    rows->parentWidget()->layout()->activate();
    // Made when the lectures came, after the page around: Tab reaches the
    // days right after their scroll area, not after the rest of the window.
    QWidget* previous = m_scroll;
    for (QWidget* control : TabOrder::controlsOf(rows)) {
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
    rows->setRows(
        m_groups,
        [this, days, all](int index, QWidget* parent) {
            const LectureProveder::PastDay& day = days.at(index);
            auto* dayGroup = new QWidget(parent);
            auto* column = new QVBoxLayout(dayGroup);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(m_list->spacing());
            // Each part made in its place: a strip made apart and then moved
            // into the styled page has every card styled over again.
            auto* heading = new QLabel(day.heading, dayGroup);
            heading->setObjectName(QStringLiteral("pastDay"));
            heading->setFont(AppFont::body(QFont::DemiBold));
            column->addWidget(heading);
            auto* strip = new LectureStrip(m_stripStates, false, dayGroup);
            strip->setObjectName(QStringLiteral("pastStrip"));
            QList<LiveLectureModel::Data> lectures;
            lectures.reserve(day.lectures.size());
            for (const int at : day.lectures)
                lectures.append(all.at(at));
            strip->setCards(int(lectures.size()), [this, lectures](int card, QWidget* place) {
                const LiveLectureModel::Data& lecture = lectures.at(card);
                return LectureStrip::card(
                    QString(), lecture.title.value_or(QString()),
                    LectureRules::pastDateLine(lecture.lactureDate, lecture.startTime), QStringLiteral("PLAY"),
                    [this, lecture] { m_actions.playPast(lecture, this); }, place);
            });
            column->addWidget(strip);
            auto* line = new QFrame(dayGroup);
            line->setObjectName(QStringLiteral("pastDivider"));
            line->setFrameShape(QFrame::HLine);
            column->addWidget(line);
            return dayGroup;
        },
        240);
    m_stack->setCurrentIndex(1);
}
