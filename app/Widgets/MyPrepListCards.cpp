/*
 * Shows three tappable cards in a column, each with an icon, a title and an arrow. The constructor
 * walks the type numbers 1 to 3, pairing each with its icon and with the title from titleOf. A tap
 * or a key press on a card runs the callback it was built with, which emits listRequested with
 * that type and title. The cards keep no other state, and opening a list is left to whoever
 * receives the signal.
 */
#include "MyPrepListCards.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <functional>

#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"
#include "ReviewColors.h"
#include "ReviewIcons.h"

namespace {

// A skip mark drawn in place of the image when the bundle lacks it: an arrow
// over a short bar.
QPixmap skipIcon(int size, const QColor& colour, qreal ratio)
{
    const QPixmap image = AssetImage::pixmap(QStringLiteral("assets/images/skip_arrow.png"));
    if (!image.isNull())
        return image.scaled(QSize(size, size) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The pixmap holds size times ratio device pixels while the painter works in logical units: at
    // size 26 and ratio 2 it is 52 pixels wide, yet drawing still runs from 0 to 26.
    QPixmap drawn(QSize(size, size) * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, size / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // Points are fractions of the side, so the mark scales with size. The curve ends at (0.82,
    // 0.5), where both strokes of the arrowhead start; moving that point means changing all three.
    const qreal s = size;
    QPainterPath arc;
    arc.moveTo(s * 0.15, s * 0.62);
    arc.cubicTo(s * 0.2, s * 0.2, s * 0.7, s * 0.15, s * 0.82, s * 0.5);
    painter.drawPath(arc);
    painter.drawLine(QPointF(s * 0.82, s * 0.5), QPointF(s * 0.62, s * 0.42));
    painter.drawLine(QPointF(s * 0.82, s * 0.5), QPointF(s * 0.88, s * 0.3));
    painter.drawLine(QPointF(s * 0.15, s * 0.82), QPointF(s * 0.85, s * 0.82));
    return drawn;
}

class ListCard final : public QWidget
{
public:
    ListCard(const QPixmap& icon, const QString& text, std::function<void()> tapped, QWidget* parent)
        : QWidget(parent), m_tapped(std::move(tapped))
    {
        setObjectName(QStringLiteral("listCard"));
        setProperty("cardTitle", text);
        // A plain QWidget subclass does not paint a style sheet's background or border by itself;
        // this attribute makes it do so.
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        // Tab stops at the card; Enter or Space opens its list as a tap does.
        setFocusPolicy(Qt::StrongFocus);
        setStyleSheet(QStringLiteral("#listCard{background:white;border:1px solid %1;border-radius:%2px;}"
                                     "#listCard QLabel{background:transparent;border:none;}")
                          .arg(Theme::css(Theme::kCardBorderCool))
                          .arg(Theme::kRadiusCard));
        setFixedHeight(64);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 8, 12, 8);
        row->setSpacing(12);
        auto* picture = new QLabel(this);
        picture->setPixmap(icon);
        row->addWidget(picture);
        auto* label = new QLabel(text, this);
        label->setFont(AppFont::bodyLarge(QFont::Medium));
        row->addWidget(label, 1);
        auto* arrow = new QLabel(this);
        arrow->setPixmap(
            ReviewIcons::pixmap(ReviewIcons::Kind::ArrowRight, 20, Theme::kTextReadOnly, devicePixelRatioF()));
        row->addWidget(arrow);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The card still gets the release after the pointer was dragged off it, so letting go
        // outside cancels the tap.
        if (rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // A key that tapByKey does not take goes on to the base class for its usual handling.
        if (!FocusRing::tapByKey(event, m_tapped))
            QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_tapped;
};

} // namespace

MyPrepListCards::MyPrepListCards(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("myPrepListCards"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const qreal ratio = devicePixelRatioF();
    // Kept in the order of the type numbers, as the loop below reads icons[type - 1]: type 2 takes
    // the skip icon and "Skipped questions".
    const QPixmap icons[] = {
        ReviewIcons::pixmap(ReviewIcons::Kind::Bookmark, 26, ReviewColors::kPurple, ratio),
        skipIcon(26, ReviewColors::kOrange, ratio),
        ReviewIcons::pixmap(ReviewIcons::Kind::CancelCircle, 26, ReviewColors::kRed, ratio),
    };
    for (int type = 1; type <= 3; ++type) {
        const QString title = titleOf(type);
        column->addWidget(new ListCard(
            icons[type - 1], title, [this, type, title] { Q_EMIT listRequested(type, title); }, this));
    }
}

MyPrepListCards::~MyPrepListCards() = default;

QString MyPrepListCards::titleOf(int type)
{
    // Type 3 has no case of its own: it, like any number other than 1 and 2, gets the last title.
    switch (type) {
    case 1:
        return QStringLiteral("Bookmarked questions");
    case 2:
        return QStringLiteral("Skipped questions");
    default:
        return QStringLiteral("Wrong answers");
    }
}
