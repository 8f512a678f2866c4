/*
 * Draws one back button in many looks, chosen at construction and kept in m_look. The constructor
 * turns the look into names, a size and, for four looks, a style sheet; paintEvent() then leaves
 * the button to the style, puts an arrow on the style sheet's disc, or paints by hand. The arrow
 * positions there are plain numbers that fit the sizes in side(), so the two have to change
 * together. Flat alone has no fixed size and is measured by the style.
 */
#include "RoundBackButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>

#include "ContactIcons.h"
#include "Kit/Theme.h"
#include "ReviewIcons.h"
#include "VideoIcons.h"

namespace {

// Side of the square button in pixels; half of it is the radius in discSheet(). Looks that only
// break, and a look without a case, get 38.
int side(RoundBackButton::Look look)
{
    switch (look) {
    case RoundBackButton::Look::Outlined:
        return 42;
    case RoundBackButton::Look::Tinted:
    case RoundBackButton::Look::Soft:
    case RoundBackButton::Look::Ringed:
    case RoundBackButton::Look::Clear:
    case RoundBackButton::Look::Framed:
    case RoundBackButton::Look::OnVideoDialog:
        return 40;
    case RoundBackButton::Look::Filled:
    case RoundBackButton::Look::OnVideoPanel:
        return 36;
    case RoundBackButton::Look::Flat:
        return 0; // sized by the style
    case RoundBackButton::Look::Bare:
        return 48;
    case RoundBackButton::Look::OnPicture:
        return 30;
    case RoundBackButton::Look::OnReviewSmall:
    case RoundBackButton::Look::DialogDefault:
        return 34;
    case RoundBackButton::Look::Pane:
    case RoundBackButton::Look::OnBar:
    case RoundBackButton::Look::OnReview:
    case RoundBackButton::Look::OnPrepBar:
        break;
    }
    return 38;
}

// The arrow drawn in strokes: from the tip to the tail and to both barbs.
void strokeArrow(QPainter& painter, const QColor& color, qreal width, QPointF tip, QPointF tail, QPointF upper,
                 QPointF lower)
{
    // Round caps close the corner at the tip, where the three separate lines meet.
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(tip, tail);
    painter.drawLine(tip, upper);
    painter.drawLine(tip, lower);
}

// A disc filling the button, a shade darker while pressed, with the drawn
// arrow of the given size in its middle.
void paintDisc(QPainter& painter, const QWidget& button, const QColor& fill, bool down, int arrow,
               const QColor& arrowColor)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(down ? fill.darker(110) : fill);
    painter.drawEllipse(QRectF(button.rect()));
    const QPixmap image =
        ReviewIcons::pixmap(ReviewIcons::Kind::ArrowLeft, arrow, arrowColor, button.devicePixelRatioF());
    // Centres the arrow in the button: 20 in a side of 34 starts at 7, 22 in 38 at 8. The whole
    // pixmap is drawn into this box, so its size stays right whatever the device pixel ratio.
    const QRectF box((button.width() - arrow) / 2.0, (button.height() - arrow) / 2.0, arrow, arrow);
    painter.drawPixmap(box, image, QRectF(image.rect()));
}

// The disc of a look the style sheet draws, as it drew the hand-built
// buttons' discs; empty for the looks painted here.
QString discSheet(RoundBackButton::Look look)
{
    // Half the side as radius makes the square a full circle: 20 for 40, 18 for 36. The selector
    // matches the class by name, so renaming the class would lose the disc.
    const QString sheet = QStringLiteral("RoundBackButton { %1 }");
    switch (look) {
    case RoundBackButton::Look::Ringed:
        return sheet.arg(QStringLiteral("background: white; border: 1px solid %1; border-radius: %2px;")
                             .arg(Theme::css(Theme::kBorderMuted))
                             .arg(side(look) / 2));
    case RoundBackButton::Look::Filled:
        return sheet.arg(QStringLiteral("background: %1; color: white; border: none; border-radius: %2px;")
                             .arg(Theme::css(Theme::kPrimary))
                             .arg(side(look) / 2));
    case RoundBackButton::Look::OnVideoDialog:
        // arg() fills the lowest number first, so the colour comes first here although %1 stands
        // last.
        return sheet.arg(QStringLiteral("border: none; border-radius: %2px; background: %1;")
                             .arg(Theme::css(Theme::kGreyLight))
                             .arg(side(look) / 2));
    case RoundBackButton::Look::OnVideoPanel:
        return sheet.arg(QStringLiteral("border: none; border-radius: %1px; background: %2;")
                             .arg(side(look) / 2)
                             .arg(Theme::cssRgba(Theme::kShade120)));
    default:
        return {};
    }
}

// The disc as the style sheet draws the background of a styled widget.
void paintSheetDisc(QPainter& painter, const QWidget& button)
{
    // Qt doesn't paint the style sheet background of a widget with its own paintEvent(); drawing
    // PE_Widget does it.
    QStyleOption option;
    option.initFrom(&button);
    button.style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, &button);
}

// The player's back arrow in the middle, placed as a tool button places its icon.
void paintVideoArrow(QPainter& painter, const QWidget& button, int size, const QColor& color)
{
    const QPixmap image = VideoIcons::icon(VideoIcons::Kind::Back, size, color)
                              .pixmap(QSize(size, size), button.devicePixelRatioF());
    button.style()->drawItemPixmap(&painter, button.rect(), Qt::AlignCenter, image);
}

} // namespace

RoundBackButton::RoundBackButton(QWidget* parent) : RoundBackButton(Look::Outlined, parent) {}

RoundBackButton::RoundBackButton(Look look, QWidget* parent) : QAbstractButton(parent), m_look(look)
{
    // Four looks carry the object name "back"; the others are "backButton" and also get an
    // accessible name.
    const bool named =
        look != Look::OnPicture && look != Look::Pane && look != Look::OnBar && look != Look::OnPrepBar;
    setObjectName(named ? QStringLiteral("backButton") : QStringLiteral("back"));
    if (named)
        setAccessibleName(QStringLiteral("Back"));
    if (look == Look::Outlined || look == Look::Tinted || look == Look::Bare)
        setToolTip(QStringLiteral("Back"));
    setCursor(Qt::PointingHandCursor);
    if (look == Look::Flat) {
        // May grow in width but not shrink below sizeHint(), and keeps its height.
        setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed, QSizePolicy::PushButton));
        setIconSize(QSize(22, 22));
        // A drawn arrow: the text arrow would come from a fallback font.
        setIcon(ReviewIcons::pixmap(ReviewIcons::Kind::ArrowLeft, 22, Theme::kPrimary, devicePixelRatioF()));
    } else {
        setFixedSize(side(look), side(look));
    }
    if (look == Look::DialogDefault)
        setText(QStringLiteral("←"));
    // Makes Qt repaint as the pointer enters and leaves, so the hover fill in paintEvent() follows
    // it.
    if (look == Look::Outlined)
        setAttribute(Qt::WA_Hover);
    // Only Ringed, Filled, OnVideoDialog and OnVideoPanel have a sheet; the others get none set.
    if (const QString sheet = discSheet(look); !sheet.isEmpty())
        setStyleSheet(sheet);
}

RoundBackButton::~RoundBackButton() = default;

// Describes the button to the style, for measuring in sizeHint() and for drawing in paintEvent(),
// so both work from the same features. DialogDefault is a default button with a text arrow, raised
// until pressed; otherwise the option is a flat button with its icon.
QStyleOptionButton RoundBackButton::pushOption() const
{
    QStyleOptionButton option;
    option.initFrom(this);
    if (m_look == Look::DialogDefault) {
        option.features = QStyleOptionButton::DefaultButton | QStyleOptionButton::AutoDefaultButton;
        option.text = text();
        if (!isDown())
            option.state |= QStyle::State_Raised;
    } else {
        option.features = QStyleOptionButton::Flat;
    }
    if (isDown())
        option.state |= QStyle::State_Sunken;
    option.icon = icon();
    option.iconSize = iconSize();
    return option;
}

QSize RoundBackButton::sizeHint() const
{
    if (m_look != Look::Flat)
        return QAbstractButton::sizeHint();
    // As a push button measures an icon without text: the icon and 4 pixels.
    QStyleOptionButton option = pushOption();
    const QSize contents(iconSize().width() + 4, iconSize().height());
    option.rect.setSize(contents);
    // The style adds its own margins to these 26 by 22 pixels.
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this);
}

QSize RoundBackButton::minimumSizeHint() const
{
    // For Flat the hint is also the lower limit, so a layout can't squeeze the icon.
    return m_look == Look::Flat ? sizeHint() : QAbstractButton::minimumSizeHint();
}

void RoundBackButton::paintEvent(QPaintEvent*)
{
    // To the style these two are push buttons, and it draws frame, icon and text.
    if (m_look == Look::Flat || m_look == Look::DialogDefault) {
        QStylePainter painter(this);
        painter.drawControl(QStyle::CE_PushButton, pushOption());
        return;
    }
    if (m_look == Look::Filled || m_look == Look::OnVideoDialog || m_look == Look::OnVideoPanel) {
        // Painted as the push and tool buttons they stand for were: the style
        // sheet's disc, then the arrow, with the painter's own render hints.
        QPainter painter(this);
        paintSheetDisc(painter, *this);
        // The arrow starts at 9 because (36 - 18) / 2 is 9 for Filled's 36-pixel side.
        if (m_look == Look::Filled)
            painter.drawPixmap(
                9, 9, ReviewIcons::pixmap(ReviewIcons::Kind::ArrowLeft, 18, Qt::white, devicePixelRatioF()));
        else if (m_look == Look::OnVideoDialog)
            paintVideoArrow(painter, *this, 22, Qt::black);
        else
            paintVideoArrow(painter, *this, 20, Qt::white);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel in from the edge leaves room for the outline: the 1.5-wide focus ring reaches 0.75
    // outside the circle.
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    switch (m_look) {
    case Look::Outlined:
        // Focus shows as a thicker violet ring; in the fill, pressed goes before hover.
        painter.setPen(QPen(hasFocus() ? Theme::kViolet : Theme::kTestCardDivider, hasFocus() ? 1.5 : 1));
        painter.setBrush(isDown() ? Theme::kVioletTint : underMouse() ? Theme::kBackHover : QColor(Qt::white));
        painter.drawEllipse(circle);
        ContactIcons::paint(painter, QRectF(11, 11, 20, 20), ContactIcons::Kind::Back, Theme::kPrimary);
        break;
    case Look::Tinted: {
        QColor fill = Theme::kPrimary;
        // Alpha out of 255 on the same colour: pressed is strongest and goes before hover.
        fill.setAlpha(isDown() ? 40 : underMouse() ? 26 : 14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(circle);
        ContactIcons::paint(painter, QRectF(9, 9, 22, 22), ContactIcons::Kind::Back, Theme::kPrimary);
        break;
    }
    case Look::Bare:
        // At rest there is no disc, just the arrow; the focus adds a faint one and a press a
        // stronger one.
        if (isDown() || hasFocus()) {
            QColor fill = Theme::kPrimary;
            fill.setAlpha(isDown() ? 36 : 20);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
        ContactIcons::paint(painter, QRectF(12, 12, 24, 24), ContactIcons::Kind::Back, Theme::kPrimary);
        break;
    case Look::OnPicture:
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? Theme::kShade110 : Theme::kShade70);
        painter.drawEllipse(QRectF(rect()));
        // The arrow is centred in the 30-pixel button: 9.5 to 20.5 has its middle at 15, and the
        // barbs end 4.5 above and below.
        strokeArrow(painter, Qt::white, 2, {9.5, 15}, {20.5, 15}, {14, 10.5}, {14, 19.5});
        break;
    case Look::Pane:
    case Look::OnBar: {
        // Both looks share the circle and the arrow's shape. OnBar has no outline and a white
        // arrow, Pane a thin outline and a violet arrow.
        const bool onBar = m_look == Look::OnBar;
        if (onBar) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(isDown() ? Theme::kGlow80 : Theme::kGlow45);
        } else {
            painter.setPen(QPen(Theme::kLine, 1));
            painter.setBrush(isDown() ? Theme::kVioletTint : QColor(Qt::white));
        }
        painter.drawEllipse(circle);
        // Centred on 19, half of the 38-pixel side.
        strokeArrow(painter, onBar ? QColor(Qt::white) : Theme::kViolet, 2.2, {12.5, 19}, {25.5, 19}, {18, 13.5},
                    {18, 24.5});
        break;
    }
    case Look::Soft:
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::kBackButton);
        // A radius of 20 on a 40-pixel square gives a full circle.
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
        painter.drawPixmap(
            10, 10, ReviewIcons::pixmap(ReviewIcons::Kind::ArrowLeft, 20, Theme::kPrimary, devicePixelRatioF()));
        break;
    case Look::OnReview:
    case Look::OnReviewSmall:
        paintDisc(painter, *this, Theme::kShade50, isDown(), 20, Qt::white);
        break;
    case Look::OnPrepBar:
        paintDisc(painter, *this, Theme::kGlow40, isDown(), 22, Qt::white);
        break;
    case Look::Ringed:
        // The ring as the style sheet draws a framed round button.
        paintSheetDisc(painter, *this);
        painter.drawPixmap(
            10, 10, ReviewIcons::pixmap(ReviewIcons::Kind::ArrowLeft, 20, Theme::kPrimary, devicePixelRatioF()));
        break;
    case Look::Clear:
        // A transparent fill stays transparent when darkened, so only the arrow shows, pressed or
        // not.
        paintDisc(painter, *this, Qt::transparent, isDown(), 26, Qt::black);
        break;
    case Look::Framed: {
        const QPixmap image =
            ReviewIcons::pixmap(ReviewIcons::Kind::ArrowLeft, 22, Qt::black, devicePixelRatioF());
        painter.setPen(QPen(Theme::kBackRing, 1.0));
        painter.setBrush(isDown() ? QColor(Qt::white).darker(110) : QColor(Qt::white));
        // Half a pixel in, the 1-pixel pen ends exactly at the button's edge.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.drawPixmap(QRectF(9, 9, 22, 22), image, QRectF(image.rect()));
        break;
    }
    // Handled by the two branches above, which have already returned.
    case Look::Flat:
    case Look::Filled:
    case Look::OnVideoDialog:
    case Look::OnVideoPanel:
    case Look::DialogDefault:
        break;
    }
}
