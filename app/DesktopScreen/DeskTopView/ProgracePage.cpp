/*
 * Builds the progress report card and keeps it in step with LectureProveder. The constructor sets
 * a fixed title over a scrolling column; refresh, run once there and again on each change signal,
 * empties that column and fills it with a spinner, a failure panel or one ScoreContainer per
 * label. The chosen exam is read from the globals Constant::examId and Constant::examName at each
 * refresh, so a new choice shows only when a refresh follows it.
 */
#include "DesktopScreen/DeskTopView/ProgracePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "Provider/LectureProveder.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/ReloadWhenOpened.h"

ProgracePage::ProgracePage(LectureProveder& lectures, QWidget* parent)
    : QWidget(parent), m_lectures(lectures), m_rows(nullptr)
{
    setObjectName(QStringLiteral("ProgracePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("Your progress report"));
    title->setObjectName(QStringLiteral("progressTitle"));
    title->setFont(AppFont::lead(QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    title->setWordWrap(true);
    column->addWidget(title);
    auto* scroll = ScrollPage::make(nullptr, Theme::scrollAreaBackground(QStringLiteral("transparent")));
    auto* body = new QWidget;
    // The body and the viewport below leave their backgrounds unfilled, so that whatever lies
    // behind the card shows through the rows.
    body->setAutoFillBackground(false);
    m_rows = new QVBoxLayout(body);
    m_rows->setContentsMargins(0, 12, 4, 0);
    m_rows->setSpacing(15);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    connect(&m_lectures, &LectureProveder::changed, this, &ProgracePage::refresh);
    // The provider may already hold a report, with no further signal to come, so the card fills
    // itself once here.
    refresh();
    // The Learn page shows the report that Home loaded.
    ReloadWhenOpened::watch(
        this,
        [this] {
            // Asks for a reload only for a chosen exam whose last load failed, and not while
            // another load is running. The id is tested for presence before it is read.
            const LectureProveder& lectures = m_lectures;
            return Constant::examId && *Constant::examId >= 1 && lectures.progressFailed() &&
                   !lectures.progressLoading();
        },
        [this] { m_lectures.loadProgressReport(Constant::examId); });
}

ProgracePage::~ProgracePage() = default;

QStringList ProgracePage::labelsFor(const QString& examName)
{
    // The texts are also the keys that refresh looks up in the report: reword one here and its row
    // falls to 0. CMAT gets four rows, without the advance mock and area tests; other names, an
    // empty one too, get all six.
    if (examName == QLatin1String("CMAT"))
        return {QStringLiteral("Foundation Videos"), QStringLiteral("Lectures"), QStringLiteral("Full Mock Tests"),
                QStringLiteral("Sectional Tests")};
    return {QStringLiteral("Foundation Videos"), QStringLiteral("Lectures"),
            QStringLiteral("Full Mock Tests"),   QStringLiteral("Advance Mock Tests"),
            QStringLiteral("Sectional Tests"),   QStringLiteral("Area Tests")};
}

QString ProgracePage::valueText(double value)
{
    // Up to twelve significant digits without trailing zeros: 45.0 gives "45%" and 62.5 gives
    // "62.5%".
    return QString::number(value, 'g', 12) + QLatin1Char('%');
}

void ProgracePage::refresh()
{
    LayoutTools::clear(m_rows);
    const LectureProveder& lectures = m_lectures;
    // An id that is unset or below 1 counts as no exam: unless a load is running, the column then
    // holds nothing but the stretch.
    const bool examChosen = Constant::examId && *Constant::examId >= 1;
    // Loading is tested before failure, so a retry shows the spinner in place of the failure
    // panel.
    if (lectures.progressLoading()) {
        m_rows->addWidget(new BusyIndicator(nullptr, 28), 0, Qt::AlignHCenter);
    } else if (examChosen && lectures.progressFailed()) {
        // A report that did not come is not shown as 0% everywhere.
        m_rows->addWidget(new LoadFailurePanel(QStringLiteral("Your progress report could not be loaded."),
                                               [this] { m_lectures.loadProgressReport(Constant::examId); }));
    } else if (examChosen) {
        const auto& progress = lectures.progress();
        for (const QString& label : labelsFor(Constant::examName)) {
            // A missing or unreadable value of a report that came shows as 0.
            double value = 0;
            if (progress && progress->is_object()) {
                // The value may be a number or a string holding one: 42.5 and "42.5" give the same
                // row, while "42%" does not parse and gives 0.
                const auto found = progress->find(label.toStdString());
                if (found != progress->end() && found->is_number())
                    value = found->get<double>();
                else if (found != progress->end() && found->is_string())
                    value = QString::fromStdString(found->get<std::string>()).toDouble();
            }
            m_rows->addWidget(new ScoreContainer(label, value));
        }
    }
    // Keeps the rows at the top. It is added last on each pass because the clearing above starts
    // the column over.
    m_rows->addStretch(1);
}

// m_bar is an empty widget that only reserves a strip 5 pixels high in the layout; paintEvent
// draws the bar at its place.
ScoreContainer::ScoreContainer(const QString& label, double value, QWidget* parent)
    : QWidget(parent), m_value(value), m_bar(new QWidget)
{
    setObjectName(QStringLiteral("ScoreContainer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* line = new QHBoxLayout;
    auto* name = new QLabel(label);
    name->setObjectName(QStringLiteral("scoreLabel"));
    name->setFont(AppFont::footnote());
    name->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextSecondary)));
    auto* figure = new QLabel(ProgracePage::valueText(value));
    figure->setObjectName(QStringLiteral("scoreValue"));
    figure->setFont(AppFont::footnote(QFont::DemiBold));
    figure->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    line->addWidget(name, 1);
    line->addWidget(figure);
    column->addLayout(line);
    m_bar->setFixedHeight(5);
    column->addWidget(m_bar);
}

ScoreContainer::~ScoreContainer() = default;

void ScoreContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The geometry of a child is in its parent's coordinates, so it can be painted to directly.
    const QRectF track = m_bar->geometry();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::kProgressTrack);
    painter.drawRoundedRect(track, 2.5, 2.5);
    // Only the bar is limited to the range 0 to 100, the text beside it is not: 40 on a track 200
    // wide fills 80, and 150 fills the whole track while the text reads "150%".
    const double fraction = qBound(0.0, m_value / 100.0, 1.0);
    painter.setBrush(Theme::kDrillGreen);
    painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction, track.height()), 2.5, 2.5);
}
