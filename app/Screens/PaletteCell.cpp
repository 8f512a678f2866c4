/*
 * Decides how a question's cell looks and draws it. lookOf turns one answer row into a Look by
 * testing the bookmark, then the answer, then the visit; paint turns a Look into a shape, a fill
 * and a number colour. The two are independent, so a caller with a fixed Look, such as a legend,
 * can call paint without a row. Sizes derive from the box, apart from the number's pixel size, the
 * small corner radius and the ring.
 */
#include "PaletteCell.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"

namespace PaletteCell {

namespace {

QLinearGradient vertical(const QRectF& box, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// A rectangle whose top or bottom corners are rounded by radius, traced as
// one outline. (A rounded rectangle united with a square half through
// QPainterPath::simplified() loses the rounded part at some positions, which
// left tiles drawn as half a tile.)
QPainterPath halfRounded(const QRectF& box, qreal radius, bool roundTop)
{
    // Capped at half the shorter side so that the two arcs cannot overlap: a radius of 20 in a 30
    // by 30 box becomes 15. arcTo takes the circle's bounding square, hence the diameter d.
    const qreal r = qMin(radius, qMin(box.width(), box.height()) / 2);
    const qreal d = 2 * r;
    QPainterPath path;
    if (roundTop) {
        path.moveTo(box.left(), box.bottom());
        path.lineTo(box.left(), box.top() + r);
        // Qt counts angles anticlockwise from three o'clock, so starting at 180 with a sweep of
        // -90 runs clockwise from the left edge to the top. Each arc starts where the line before
        // it ended; otherwise arcTo would add a joining line.
        path.arcTo(QRectF(box.left(), box.top(), d, d), 180, -90);
        path.lineTo(box.right() - r, box.top());
        path.arcTo(QRectF(box.right() - d, box.top(), d, d), 90, -90);
        path.lineTo(box.right(), box.bottom());
    } else {
        path.moveTo(box.left(), box.top());
        path.lineTo(box.right(), box.top());
        path.lineTo(box.right(), box.bottom() - r);
        path.arcTo(QRectF(box.right() - d, box.bottom() - d, d, d), 0, -90);
        path.lineTo(box.left() + r, box.bottom());
        path.arcTo(QRectF(box.left(), box.bottom() - d, d, d), 270, -90);
    }
    path.closeSubpath();
    return path;
}

void paintTick(QPainter& painter, const QRectF& box)
{
    // In a box 30 wide the badge is 12.6 across and starts 10.71 before the right and bottom
    // edges, so it overhangs both by 1.89.
    const qreal d = box.width() * 0.42;
    const QRectF badge(box.right() - d * 0.85, box.bottom() - d * 0.85, d, d);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::kCellBadge);
    painter.drawEllipse(badge);
    // The stroke scales with the badge, about 1.76 for a box 30 wide, but stays at least 1.2 so
    // the tick remains visible in small cells.
    QPen pen(Qt::white, qMax(1.2, d * 0.14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(badge.left() + d * 0.26, badge.top() + d * 0.52);
    tick.lineTo(badge.left() + d * 0.44, badge.top() + d * 0.70);
    tick.lineTo(badge.left() + d * 0.76, badge.top() + d * 0.32);
    painter.drawPath(tick);
}

} // namespace

bool isBlankForDrawing(const nlohmann::ordered_json& answer)
{
    if (answer.is_null())
        return true;
    const QString text = StartTestModel::answerText(answer);
    return text.isEmpty() || text == QLatin1String("null");
}

Look lookOf(const StartTestModel::AnswerListModel& row)
{
    // A row without an answerId gets a null JSON value, which the tests below treat as empty.
    const nlohmann::ordered_json answer = row.answerId.value_or(nlohmann::ordered_json());
    // The bookmark is tested first and outranks the visit: a bookmarked row with no answer is
    // Marked even when attempted is 1.
    if (row.bookmarked.value_or(0) == 1)
        return StartTestModel::isEmptyAnswer(answer) ? Look::Marked : Look::AnsweredMarked;
    if (!isBlankForDrawing(answer))
        return Look::Answered;
    // Reached only with a blank answer, so a row holding an answer is drawn as Answered even if
    // attempted is 0. NotViewed is never returned here; an unattempted row becomes Unvisited.
    if (row.attempted.value_or(0) == 1)
        return Look::NotAnswered;
    return Look::Unvisited;
}

void paint(QPainter& painter, const QRectF& box, Look look, const QString& number, int numberPixelSize)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor numberColour = Qt::white;
    // The large corner radius is 15 for a cell 35 high and shrinks in proportion, to about 12.9 at
    // 30.
    const qreal big = box.height() * 15.0 / 35.0;
    switch (look) {
    case Look::NotViewed:
        painter.setBrush(vertical(box, Theme::kCellNotViewedTop, Theme::kCellNotViewedBottom));
        painter.drawRoundedRect(box, 3, 3);
        numberColour = Qt::black;
        break;
    case Look::NotAnswered:
        painter.setBrush(vertical(box, Theme::kCellNotAnsweredTop, Theme::kCellNotAnsweredBottom));
        painter.drawPath(halfRounded(box, big, false));
        break;
    case Look::Answered:
        painter.setBrush(vertical(box, Theme::kCellAnsweredTop, Theme::kCellAnsweredBottom));
        painter.drawPath(halfRounded(box, big, true));
        break;
    case Look::Marked:
    case Look::AnsweredMarked:
        painter.setBrush(kPurple);
        painter.drawEllipse(box);
        break;
    case Look::Unvisited:
        painter.setPen(QPen(Theme::kCellUnvisitedRing, 1.5));
        // The inset of 1 leaves room for the outer half of the 1.5 wide pen, which would otherwise
        // cross the box edge.
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
        numberColour = Theme::kTextDark;
        break;
    }
    painter.setPen(numberColour);
    painter.setFont(AppFont::poppins(numberPixelSize, QFont::Bold));
    painter.drawText(box, Qt::AlignCenter, number);
    // Drawn after the number so that the badge lies on top where they meet.
    if (look == Look::AnsweredMarked)
        paintTick(painter, box);
    painter.restore();
}

} // namespace PaletteCell
