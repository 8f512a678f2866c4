#include "DesktopScreen/DeskTopView/DesktopLectureScreen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <utility>

#include "Constant.h"
#include "DesktopScreen/DeskTopView/DesktopPastLectureScreen.h"
#include "DesktopScreen/DeskTopView/DesktopSyllabusList.h"
#include "DesktopScreen/DeskTopView/DesktopSyllabusTopicDetails.h"
#include "DesktopScreen/DeskTopView/ProgracePage.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/FocusRing.h"
#include "Kit/KeptFocus.h"
#include "Kit/ScrollPage.h"
#include "Kit/TabOrder.h"
#include "Kit/Theme.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/ResourcesController.h"
#include "Provider/StudyMateralsProveder.h"
#include "Widgets/SectionGrid.h"
#include "Widgets/TapLine.h"
#include "Widgets/UpcomingLectures.h"

namespace {

QFrame* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kDivider)));
    return line;
}

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(AppFont::title(QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    return label;
}

// A coloured tile with its icon in a translucent white circle and the label in white.
class ActionButton final : public QWidget
{
public:
    ActionButton(const QString& label, const QColor& color, const QString& icon, std::function<void()> tapped)
        : m_label(label), m_color(color), m_icon(AssetImage::pixmap(icon)), m_tapped(std::move(tapped))
    {
        setObjectName(QStringLiteral("ActionButton"));
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        // Tab stops at the tile; Enter or Space opens it as a tap does.
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(56);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawRoundedRect(rect(), 12, 12);
        const int d = qMin(48, height() - 16);
        const QRectF circle(16, (height() - d) / 2.0, d, d);
        painter.setBrush(Theme::kGlow70);
        painter.drawEllipse(circle);
        if (!m_icon.isNull()) {
            painter.drawPixmap(circle.adjusted(d / 4.0, d / 4.0, -d / 4.0, -d / 4.0).toRect(), m_icon);
        } else {
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(circle.adjusted(d / 3.0, d / 4.0, -d / 3.0, -d / 4.0), 2, 2);
        }
        painter.setPen(Qt::white);
        // A narrow tile writes its label smaller rather than cut it.
        const QRectF room(circle.right() + 14, 0, width() - circle.right() - 14 - 8, height());
        QFont font = AppFont::lead(QFont::DemiBold);
        while (font.pixelSize() > 11 && QFontMetrics(font).horizontalAdvance(m_label) > room.width())
            font.setPixelSize(font.pixelSize() - 1);
        painter.setFont(font);
        painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft, m_label);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!FocusRing::tapByKey(event, m_tapped))
            QWidget::keyPressEvent(event);
    }

private:
    QString m_label;
    QColor m_color;
    QPixmap m_icon;
    std::function<void()> m_tapped;
};

} // namespace

DesktopLectureScreen::DesktopLectureScreen(const LectureActions::States& lectures,
                                           StudyMateralsProveder& materials, ResourcesController& resources,
                                           Navigator* navigator, QWidget* parent)
    : QWidget(parent), m_states(lectures), m_materials(materials), m_resources(resources), m_navigator(navigator),
      m_contentArea(new QVBoxLayout), m_progressColumn(new QWidget)
{
    setObjectName(QStringLiteral("DesktopLectureScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#DesktopLectureScreen { background: %1; border-radius: %2px; }")
                      .arg(Theme::css(Theme::kPageBackground))
                      .arg(Theme::kRadiusPanel));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 16, 0, 16);
    row->setSpacing(0);
    m_contentArea->setContentsMargins(0, 0, 16, 0);
    row->addLayout(m_contentArea, 1);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::VLine);
    rule->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kDivider)));
    row->addWidget(rule);
    auto* progressColumn = new QVBoxLayout(m_progressColumn);
    progressColumn->setContentsMargins(0, 0, 0, 0);
    progressColumn->addWidget(new ProgracePage(m_states.lectures));
    row->addWidget(m_progressColumn);
    connect(&m_states.lectures, &LectureProveder::changed, this, &DesktopLectureScreen::refresh);
    refresh();
}

DesktopLectureScreen::~DesktopLectureScreen()
{
    if (m_opener)
        m_opener->forget();
}

void DesktopLectureScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitToWidth();
}

void DesktopLectureScreen::fitToWidth()
{
    // 300 wide with 30 on each side where the page has room for it beside
    // the lectures, else 200 with 10: by the page's width, not the window's,
    // which the side menu shares.
    const bool wide = width() >= 800;
    const int column = wide ? 360 : 220;
    m_progressColumn->setFixedWidth(column);
    m_progressColumn->layout()->setContentsMargins(wide ? 30 : 10, 0, wide ? 30 : 10, 0);
    if (!m_header)
        return;
    // "Previous Lecture" goes under the title where the two do not fit side
    // by side (page margins, the rule, the list's margin and its scroll bar).
    auto* row = static_cast<QBoxLayout*>(m_header->layout());
    const int room = width() - 20 - 16 - 1 - column - 8 - 12;
    int needed = row->spacing();
    for (int i = 0; i < row->count(); ++i) {
        if (QWidget* widget = row->itemAt(i)->widget())
            needed += widget->minimumSizeHint().width();
    }
    const auto direction = needed > room ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (row->direction() != direction)
        row->setDirection(direction);
}

void DesktopLectureScreen::refresh()
{
    const QString& screen = m_states.lectures.lectureScreen();
    if (m_content && screen == m_shown)
        return;
    m_shown = screen;
    // A sub-screen opened from a control of the one before it (a syllabus
    // card, "Previous Lecture", a back arrow) takes the keys on: the focus
    // goes to the new sub-screen, and Tab from there to its first control.
    QWidget* focus = QApplication::focusWidget();
    const bool keysInContent = m_content && m_content->isAncestorOf(focus);
    // Leaving the main view by a key: back in it, the same control (a section
    // card, "Previous Lecture") takes the focus again.
    if (keysInContent && m_content->objectName() == QLatin1String("lectureMainView"))
        m_opener = std::make_unique<KeptFocus>(this);
    // Left or come back by the mouse: no control to come back to.
    if (!keysInContent && m_opener)
        std::exchange(m_opener, nullptr)->forget();
    if (keysInContent)
        focus->clearFocus();
    if (m_content) {
        m_contentArea->removeWidget(m_content);
        m_content->deleteLater();
    }
    if (screen == QLatin1String("NewLecture"))
        m_content = mainView();
    else if (screen == QLatin1String("past"))
        m_content = new DesktopPastLectureScreen(m_states, m_navigator);
    else if (screen == QLatin1String("TopicList"))
        m_content = new DesktopSyllabusList(m_states, m_navigator);
    else
        m_content = new DesktopSyllabusTopicDetails(m_states.lectures);
    // The content takes the room beside the progress column, whatever its own hints.
    m_content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_contentArea->addWidget(m_content);
    followTheScreen();
    fitToWidth();
    if (keysInContent) {
        m_content->show(); // a widget added to a shown page shows only later
        m_content->setFocus(Qt::OtherFocusReason);
    }
    if (screen == QLatin1String("NewLecture") && m_opener) {
        // Once the view is laid out and its rows of cards are made.
        QMetaObject::invokeMethod(
            this, [opener = std::shared_ptr<KeptFocus>(std::move(m_opener))]() mutable { opener.reset(); },
            Qt::QueuedConnection);
    }
}

void DesktopLectureScreen::followTheScreen()
{
    // The content is made after the progress column beside it, but read first.
    TabOrder::chain({m_content, m_progressColumn});
}

void DesktopLectureScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Again in the shell's window: there the order is set against its other
    // controls, not only the page's own.
    followTheScreen();
}

QWidget* DesktopLectureScreen::mainView()
{
    auto* scroll = ScrollPage::make(nullptr, Theme::scrollAreaBackground(QStringLiteral("transparent")));
    scroll->setObjectName(QStringLiteral("lectureMainView"));
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 8, 8);
    column->setSpacing(14);

    m_header = new QWidget;
    auto* header = new QBoxLayout(QBoxLayout::LeftToRight, m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(4);
    header->addWidget(heading(QStringLiteral("Upcoming lectures")), 1);
    auto* previous = new TapLine(
        QStringLiteral("<span style='color:%1;'>Previous Lecture &#8250;</span>").arg(Theme::css(Theme::kAccent)));
    previous->setFont(AppFont::body(QFont::DemiBold));
    connect(previous, &TapLine::clicked, this, [&lectures = m_states.lectures] {
        lectures.changeScreen(QStringLiteral("past"));
        lectures.loadPastLecturesData(Constant::examId);
    });
    previous->setObjectName(QStringLiteral("previousLecture"));
    header->addWidget(previous, 0, Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(m_header);
    column->addWidget(new UpcomingLectures(m_states, m_navigator, true));
    column->addWidget(divider());

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(15);
    auto* notes =
        new ActionButton(QStringLiteral("Notes"), Theme::kAccent, QStringLiteral("assets/images/so2.png"), [this] {
            m_states.menu.updateScreen(QStringLiteral("Notes"));
            m_materials.loadStudyMaterals();
        });
    auto* downloads = new ActionButton(QStringLiteral("Downloads"), Theme::kSplash,
                                       QStringLiteral("assets/images/s01.png"), [this] {
                                           m_states.menu.updateScreen(QStringLiteral("Resources"));
                                           m_resources.loadResources();
                                       });
    notes->setFixedHeight(99);
    downloads->setFixedHeight(99);
    tiles->addWidget(notes, 1);
    tiles->addWidget(downloads, 1);
    column->addLayout(tiles);
    column->addWidget(divider());
    column->addWidget(heading(QStringLiteral("Syllabus")));
    auto* grid = new SectionGrid(m_states.lectures, true);
    connect(grid, &SectionGrid::sectionChosen, this,
            [&lectures = m_states.lectures](const ExamSectionsList& section) {
                lectures.changeScreen(QStringLiteral("TopicList"));
                lectures.loadSectionsTopicList(section.id, section.sectionName);
            });
    column->addWidget(grid);
    column->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}
