#include "UpcomingLectures.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "Constant.h"
#include "HomeCards.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/Theme.h"
#include "LectureActions.h"
#include "LectureStrip.h"
#include "LoadFailurePanel.h"
#include "Provider/LectureProveder.h"
#include "ShownRows.h"

namespace {

constexpr int kDesktopCardWidth = 270;

QWidget* emptyState(bool withPicture)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    // No margins of its own: a narrow page wraps the text to three lines,
    // which then still fit under the picture.
    column->setContentsMargins(0, 0, 0, 0);
    column->setAlignment(Qt::AlignCenter);
    if (withPicture) {
        auto* picture = new QLabel;
        const QPixmap folder = AssetImage::pixmap(QStringLiteral("assets/images/folder.png"));
        if (!folder.isNull())
            picture->setPixmap(folder.scaledToHeight(80, Qt::SmoothTransformation));
        column->addWidget(picture, 0, Qt::AlignHCenter);
    }
    auto* text =
        new QLabel(QStringLiteral("No upcoming sessions? Use this time to revise,\n practice, and stay ahead!"));
    text->setObjectName(QStringLiteral("upcomingEmpty"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true); // a narrow page wraps it rather than cut it
    text->setFont(AppFont::body());
    text->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextMuted)));
    column->addWidget(text);
    return box;
}

// The Learn page's card: purple and 270 wide on the desktop form.
QWidget* learnCard(const LectureActions& actions, const LiveLectureModel::Data& lecture, bool desktop,
                   QObject* context)
{
    QWidget* card = LectureStrip::busyCard(Constant::examName, lecture.title.value_or(QString()),
                                           HomeCards::dateLine(lecture.lactureDate, lecture.startTime, desktop),
                                           QStringLiteral("JOIN"),
                                           [actions, lecture, context] { return actions.join(lecture, context); });
    if (desktop) {
        card->setFixedWidth(kDesktopCardWidth);
        // After the card's own rules, so this one stands for the frame.
        card->setStyleSheet(card->styleSheet() + QStringLiteral("#lectureCard { background: %1; border: none;"
                                                                " border-radius: %2px; }")
                                                     .arg(Theme::css(Theme::kViolet))
                                                     .arg(Theme::kRadiusCard));
        for (const char* name : {"cardExam", "cardTitle", "cardDate"}) {
            if (auto* label = card->findChild<QLabel*>(QLatin1String(name)))
                label->setStyleSheet(QStringLiteral("color: white;"));
        }
    }
    return card;
}

} // namespace

UpcomingLectures::UpcomingLectures(const LectureActions::States& states, Navigator* navigator, bool desktop,
                                   QWidget* parent)
    : QWidget(parent), m_actions(states, navigator), m_lectures(states.lectures), m_desktop(desktop),
      m_stack(new QStackedLayout(this)), m_strip(new LectureStrip({.lectures = states.lectures,
                                                                   .home = states.home,
                                                                   .courses = states.courses,
                                                                   .menu = states.menu,
                                                                   .navigator = navigator},
                                                                  desktop))
{
    setObjectName(QStringLiteral("upcomingLectures"));
    m_strip->setBarIndicator(true);
    auto* spinner = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinner);
    spinnerColumn->addWidget(new BusyIndicator(nullptr, 32), 0, Qt::AlignCenter);
    m_stack->addWidget(spinner);
    m_stack->addWidget(emptyState(desktop));
    m_stack->addWidget(m_strip);
    m_stack->addWidget(
        new LoadFailurePanel(QStringLiteral("The upcoming lectures could not be loaded."),
                             [&lectures = m_lectures] { lectures.loadUpcomingLecturesData(Constant::examId); }));
    connect(&m_lectures, &LectureProveder::changed, this, &UpcomingLectures::refresh);
    refresh();
}

UpcomingLectures::~UpcomingLectures() = default;

void UpcomingLectures::refresh()
{
    const LectureProveder& lectures = m_lectures;
    if (lectures.live().upcomingLoading()) {
        m_stack->setCurrentIndex(0);
        m_shown.reset();
        return;
    }
    if (lectures.live().upcomingFailed()) {
        m_stack->setCurrentIndex(3);
        m_shown.reset();
        return;
    }
    const auto& upcoming = lectures.live().upcomingLectures();
    m_stack->setCurrentIndex(upcoming.isEmpty() ? 1 : 2);
    if (m_shown && ShownRows::same(*m_shown, upcoming, [](const LiveLectureModel::Data& lecture) {
            return std::tie(lecture.id, lecture.title);
        }))
        return;
    m_shown = upcoming;
    m_strip->setCards(
        int(upcoming.size()),
        [this, upcoming](int index, QWidget*) {
            return learnCard(m_actions, upcoming.at(index), m_desktop, this);
        },
        m_desktop ? kDesktopCardWidth : 241);
}
