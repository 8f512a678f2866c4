/*
 * Paints a row of numbered step circles with optional titles and connecting lines, fitted to the
 * width the widget has. The setters store titles, position and circle size and schedule a repaint;
 * those that affect the size hints also notify the layout. places() turns that state into
 * rectangles and possibly shortened texts, and paintEvent() draws from them. No geometry is
 * cached, so each paint measures the titles afresh.
 */
#include "ProfileStepper/StepperHeader.h"

#include <QPainter>

#include <algorithm>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "ProfileStepper/ProfileFormKit.h"

namespace {

const QColor kInactive = Theme::kHandle;
constexpr QColor kLine = Theme::kStepperLine;
constexpr int kTitleGap = 8;
constexpr int kLineMargin = 8;
// The least room between a title and the next step's circle: a short line
// with its margins, so a title reads as its own step's.
constexpr int kLeastLine = 2 * kLineMargin + 8;

} // namespace

StepperHeader::StepperHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StepperHeader"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

StepperHeader::~StepperHeader() = default;

void StepperHeader::setTitles(const QStringList& titles)
{
    if (titles == m_titles)
        return;
    m_titles = titles;
    updateGeometry();
    update();
}

// Only colours depend on the position, so a repaint is enough and the layout is left alone. The
// index is not checked against the titles: -1 draws no step as active, and one past the last draws
// all of them so.
void StepperHeader::setCurrent(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    update();
}

void StepperHeader::setIconSize(int size)
{
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    updateGeometry();
    update();
}

// Each step gets 24 pixels beyond its circle and title, the same as kLeastLine, although no line
// follows the last step. At this width places() therefore keeps the titles whole.
QSize StepperHeader::sizeHint() const
{
    const QFontMetrics metrics(AppFont::footnote(QFont::Medium));
    int width = 0;
    for (const QString& title : m_titles)
        width +=
            m_iconSize + (title.isEmpty() ? 0 : kTitleGap + metrics.horizontalAdvance(title)) + 3 * kLineMargin;
    return QSize(width, m_iconSize + 24);
}

QSize StepperHeader::minimumSizeHint() const
{
    return QSize(int(m_titles.size()) * (m_iconSize + kLineMargin), m_iconSize + 24);
}

QList<StepperHeader::Place> StepperHeader::places() const
{
    const QFontMetrics metrics(AppFont::footnote(QFont::Medium));
    const int count = int(m_titles.size());
    QList<Place> placed;
    if (count == 0)
        return placed;
    const int lines = count - 1;

    // What the titles need whole, and what the row leaves them once the
    // circles, the gaps beside the titles and the least line between two
    // steps have their room.
    QList<int> wanted;
    int titled = 0;
    int whole = 0;
    for (const QString& title : m_titles) {
        wanted << (title.isEmpty() ? 0 : metrics.horizontalAdvance(title));
        whole += wanted.last();
        titled += title.isEmpty() ? 0 : 1;
    }
    // With 26-pixel circles, three titles and a width of 300, fixed is 78 + 24 = 102 and the two
    // least lines take 48, so room is 150. In a narrow row it can turn negative, hence the clamp
    // to 0 below.
    const int fixed = count * m_iconSize + titled * kTitleGap;
    const int room = width() - fixed - lines * kLeastLine;

    // Titles that do not all fit share the room: the shorter ones stay whole,
    // the longer ones get equal parts of the rest and end in "…".
    QList<int> allowed = wanted;
    if (whole > room) {
        QList<int> order;
        for (int i = 0; i < count; ++i)
            if (wanted[i] > 0)
                order << i;
        // Shortest first, so what a short title leaves of its share passes to the longer ones.
        // Titles of 40, 100 and 120 in a room of 150: the first share is 50 and 40 is used, then
        // 110 is left and the other two get 55 each.
        std::sort(order.begin(), order.end(), [&](int a, int b) { return wanted[a] < wanted[b]; });
        int left = std::max(0, room);
        for (int k = 0; k < order.size(); ++k) {
            const int share = left / int(order.size() - k);
            allowed[order[k]] = std::min(wanted[order[k]], share);
            left -= allowed[order[k]];
        }
    }

    QStringList texts;
    // Counted again from the final texts: an elided one can be narrower than its allowance and a
    // dropped one also gives up its gap, and that room goes to the lines.
    int used = count * m_iconSize;
    for (int i = 0; i < count; ++i) {
        const QString& title = m_titles.at(i);
        QString text = allowed[i] >= wanted[i] ? title : metrics.elidedText(title, Qt::ElideRight, allowed[i]);
        // Too narrow even for the ellipsis: no title rather than a cut one.
        if (!text.isEmpty() && metrics.horizontalAdvance(text) > allowed[i])
            text.clear();
        texts << text;
        if (!text.isEmpty())
            used += kTitleGap + metrics.horizontalAdvance(text);
    }
    // The lines share what is left.
    const qreal lineWidth = lines > 0 ? std::max<qreal>(kLeastLine, (width() - used) / qreal(lines)) : 0;

    const qreal centreY = height() / 2.0;
    qreal x = 0;
    for (int i = 0; i < count; ++i) {
        Place place;
        place.circle = QRectF(x, centreY - m_iconSize / 2.0, m_iconSize, m_iconSize);
        x += m_iconSize;
        if (!texts[i].isEmpty()) {
            x += kTitleGap;
            place.text = texts[i];
            place.title = QRectF(x, 0, metrics.horizontalAdvance(texts[i]), height());
            x += place.title.width();
        }
        placed << place;
        if (i < lines)
            x += lineWidth;
    }
    return placed;
}

void StepperHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Has to be the font places() measures with, or the texts would not match their boxes.
    const QFont titleFont = AppFont::footnote(QFont::Medium);
    const QList<Place> steps = places();
    const int count = int(steps.size());
    const qreal centreY = height() / 2.0;
    for (int i = 0; i < count; ++i) {
        const Place& place = steps[i];
        const bool active = isActive(i);
        painter.setPen(Qt::NoPen);
        painter.setBrush(active ? ProfileForm::kPrimary : kInactive);
        painter.drawEllipse(place.circle);
        painter.setFont(AppFont::poppins(std::max(10, m_iconSize / 2), QFont::DemiBold));
        painter.setPen(Qt::white);
        painter.drawText(place.circle, Qt::AlignCenter, QString::number(i + 1));

        qreal end = place.circle.right();
        if (!place.text.isEmpty()) {
            painter.setFont(titleFont);
            painter.setPen(active ? Theme::kText : Theme::kHint);
            painter.drawText(place.title.adjusted(0, 0, 1, 0), Qt::AlignVCenter | Qt::AlignLeft, place.text);
            end = place.title.right();
        }
        if (i + 1 < count) {
            const qreal next = steps[i + 1].circle.left();
            // places() leaves at least 24 before the next circle, so after a margin of 8 at each
            // end the line is 8 long or more.
            if (next - end > 2 * kLineMargin) {
                painter.setPen(QPen(kLine, 1));
                painter.drawLine(QPointF(end + kLineMargin, centreY), QPointF(next - kLineMargin, centreY));
            }
        }
    }
}
