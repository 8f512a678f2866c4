/*
 * Supplies the parts of an account page: line icons painted from code, clickable rows grouped into
 * white panels, a block with name and email labels, and a coloured band with an avatar on its
 * lower edge. addPanels turns a set of callbacks into rows through titelData, and panel stacks
 * them with dividers and takes them as children. Each row paints itself, calling paintIcon for its
 * picture. AccountBand paints its background and the ring, while the avatar is a child widget
 * placed over them on every resize.
 */
#include "Widgets/AccountPageKit.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "PaintedIcon.h"
#include "Widgets/ProfileContainer.h"

namespace AccountPageKit {

namespace {

constexpr int kRowHeight = 46;
// Used by both sizeHint and paintEvent of the row. The divider's left margin depends on it as
// well, but as a plain number.
constexpr int kIconSize = 22;

// Icons are drawn on a 24-unit grid and scaled into the box.
void paintOnGrid(QPainter& painter, const QRectF& box, const QColor& color,
                 const std::function<void(QPainter&)>& draw)
{
    // The saved state brings back the caller's transform, pen and brush, so a draw function may
    // change them freely, as the lock does with its brush.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PaintedIcon::scaleToGrid(painter, box);
    painter.setPen(PaintedIcon::linePen(color, 1.9));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    painter.restore();
}

QFrame* rowDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    // 52 is where the row's text starts: 14 to the icon, 22 for the icon, 16 of gap. Change it
    // together with the offsets in AccountRow::paintEvent.
    line->setStyleSheet(
        QStringLiteral("background: %1; border: none; margin-left: 52px;").arg(Theme::css(Theme::kListDivider)));
    return line;
}

QWidget* panel(const QList<AccountRow*>& rows, QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("accountPanel"));
    // The selector names this one frame, so the white fill and round corners do not spread to the
    // rows and dividers inside it.
    box->setStyleSheet(
        QStringLiteral("QFrame#accountPanel { background: white; border-radius: %1px; }").arg(Theme::kRadiusChip));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        // Dividers go between rows only: four rows get three, a single row none.
        if (i > 0)
            layout->addWidget(rowDivider(box));
        // The rows may arrive without a parent; from here on the box owns and deletes them.
        rows.at(i)->setParent(box);
        layout->addWidget(rows.at(i));
    }
    return box;
}

} // namespace

void paintIcon(QPainter& painter, const QRectF& box, Icon icon, const QColor& color)
{
    paintOnGrid(painter, box, color, [icon, color](QPainter& p) {
        // There is no default branch, so an Icon value without a case paints nothing. Coordinates
        // run from 0 to 24 in both directions, with y growing downwards.
        switch (icon) {
        case Icon::Computer:
            p.drawRoundedRect(QRectF(2.5, 3.5, 19, 13), 1.8, 1.8);
            p.drawLine(QPointF(9, 20.5), QPointF(15, 20.5));
            p.drawLine(QPointF(12, 16.5), QPointF(12, 20.5));
            break;
        case Icon::AccountBox: {
            p.drawRoundedRect(QRectF(3, 3, 18, 18), 2.5, 2.5);
            p.drawEllipse(QPointF(12, 9.6), 3.1, 3.1);
            QPainterPath shoulders;
            shoulders.moveTo(6.4, 18.2);
            shoulders.cubicTo(7.6, 15.2, 9.6, 14.4, 12, 14.4);
            shoulders.cubicTo(14.4, 14.4, 16.4, 15.2, 17.6, 18.2);
            p.drawPath(shoulders);
            break;
        }
        case Icon::LockOutline: {
            p.drawRoundedRect(QRectF(5, 10.5, 14, 10.5), 2, 2);
            QPainterPath shackle;
            shackle.moveTo(8, 10.5);
            shackle.lineTo(8, 7.5);
            // The arc starts at the left middle of its box, (8, 7.5), exactly where the line
            // before it ended. The negative sweep runs clockwise over the top to (16, 7.5).
            shackle.arcTo(QRectF(8, 3, 8, 9), 180, -180);
            shackle.lineTo(16, 10.5);
            p.drawPath(shackle);
            // The brush is set only now, for the keyhole dot. Set earlier, it would fill the
            // shackle and the body too.
            p.setBrush(color);
            p.drawEllipse(QPointF(12, 15.6), 0.9, 0.9);
            break;
        }
        case Icon::MessageBubble: {
            QPainterPath bubble;
            bubble.moveTo(5, 3.5);
            bubble.lineTo(19, 3.5);
            bubble.quadTo(21, 3.5, 21, 5.5);
            bubble.lineTo(21, 14.5);
            bubble.quadTo(21, 16.5, 19, 16.5);
            bubble.lineTo(8, 16.5);
            // The bottom edge turns off at x 8 to form the tail, whose tip spans (4, 20.5) to (3,
            // 20.5) and runs straight up into the left side.
            bubble.lineTo(4, 20.5);
            bubble.lineTo(3, 20.5);
            bubble.lineTo(3, 5.5);
            bubble.quadTo(3, 3.5, 5, 3.5);
            p.drawPath(bubble);
            p.drawLine(QPointF(7.5, 8.2), QPointF(16.5, 8.2));
            p.drawLine(QPointF(7.5, 11.8), QPointF(13.5, 11.8));
            break;
        }
        case Icon::QuestionAnswer: {
            // The rear bubble is an open path that stops just short of the front one. Nothing is
            // filled, so lines running behind the front bubble would show through it.
            QPainterPath back;
            back.moveTo(8, 7);
            back.lineTo(8, 4.5);
            back.quadTo(8, 3, 9.5, 3);
            back.lineTo(19.5, 3);
            back.quadTo(21, 3, 21, 4.5);
            back.lineTo(21, 15.5);
            back.lineTo(18, 12.5);
            back.lineTo(16.5, 12.5);
            p.drawPath(back);
            QPainterPath front;
            front.moveTo(4.5, 8);
            front.lineTo(14.5, 8);
            front.quadTo(16, 8, 16, 9.5);
            front.lineTo(16, 16);
            front.quadTo(16, 17.5, 14.5, 17.5);
            front.lineTo(7, 17.5);
            front.lineTo(3, 21);
            front.lineTo(3, 9.5);
            front.quadTo(3, 8, 4.5, 8);
            p.drawPath(front);
            p.drawLine(QPointF(6.3, 11.5), QPointF(12.7, 11.5));
            p.drawLine(QPointF(6.3, 14.3), QPointF(10.8, 14.3));
            break;
        }
        case Icon::Bin: {
            p.drawLine(QPointF(3.5, 6.5), QPointF(20.5, 6.5));
            QPainterPath lid;
            lid.moveTo(9, 6.5);
            lid.lineTo(9, 4.5);
            lid.quadTo(9, 3.2, 10.3, 3.2);
            lid.lineTo(13.7, 3.2);
            lid.quadTo(15, 3.2, 15, 4.5);
            lid.lineTo(15, 6.5);
            p.drawPath(lid);
            QPainterPath body;
            body.moveTo(5.5, 6.5);
            // The sides lean inwards, from 13 wide at the rim to 10.8 where the rounded base
            // begins.
            body.lineTo(6.6, 19.2);
            body.quadTo(6.8, 21, 8.5, 21);
            body.lineTo(15.5, 21);
            body.quadTo(17.2, 21, 17.4, 19.2);
            body.lineTo(18.5, 6.5);
            p.drawPath(body);
            p.drawLine(QPointF(10, 10.5), QPointF(10, 17));
            p.drawLine(QPointF(14, 10.5), QPointF(14, 17));
            break;
        }
        case Icon::SignOutArrow: {
            QPainterPath door;
            // The frame stays open on its right side, where the arrow passes out through the gap.
            door.moveTo(10, 3.5);
            door.lineTo(5.5, 3.5);
            door.quadTo(3.5, 3.5, 3.5, 5.5);
            door.lineTo(3.5, 18.5);
            door.quadTo(3.5, 20.5, 5.5, 20.5);
            door.lineTo(10, 20.5);
            p.drawPath(door);
            p.drawLine(QPointF(9.5, 12), QPointF(20.5, 12));
            p.drawLine(QPointF(16.5, 8), QPointF(20.5, 12));
            p.drawLine(QPointF(16.5, 16), QPointF(20.5, 12));
            break;
        }
        }
    });
}

void addPanels(QBoxLayout* column, const RowActions& actions, QWidget* parent)
{
    QList<AccountRow*> first;
    // Without a myCourses callback the row is left out and the first panel has three rows. The
    // other rows are made even when their callback is empty; a click on them then does nothing.
    if (actions.myCourses)
        first << titelData(QStringLiteral("My Courses"), Icon::Computer, actions.myCourses);
    first << titelData(QStringLiteral("Edit profile information"), Icon::AccountBox, actions.editProfile)
          << titelData(QStringLiteral("Terms & Conditions"), Icon::LockOutline, actions.terms)
          << titelData(QStringLiteral("Contact us"), Icon::MessageBubble, actions.contact);
    const QList<AccountRow*> second{
        titelData(QStringLiteral("FAQ's"), Icon::QuestionAnswer, actions.faq),
        titelData(QStringLiteral("Delete Account"), Icon::Bin, actions.deleteAccount),
        titelData(QStringLiteral("Logout"), Icon::SignOutArrow, actions.logout),
    };
    column->addWidget(panel(first, parent));
    column->addSpacing(14);
    column->addWidget(panel(second, parent));
}

// Creates two empty labels and hands them back through name and email, for the caller to fill.
// Both pointers are written to unconditionally and must not be null. The labels belong to the
// returned block and die with it.
QWidget* nameBlock(QLabel** name, QLabel** email, int nameSize, int emailSize, QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    *name = new QLabel(block);
    (*name)->setObjectName(QStringLiteral("firstName"));
    (*name)->setFont(AppFont::poppins(nameSize, QFont::Bold));
    (*name)->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kText)));
    (*name)->setAlignment(Qt::AlignCenter);
    *email = new QLabel(block);
    (*email)->setObjectName(QStringLiteral("userEmail"));
    (*email)->setFont(AppFont::poppins(emailSize));
    (*email)->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextCaption)));
    (*email)->setAlignment(Qt::AlignCenter);
    layout->addWidget(*name);
    layout->addWidget(*email);
    return block;
}

} // namespace AccountPageKit

using namespace AccountPageKit;

AccountRow::AccountRow(const QString& title, Icon icon, const QColor& color, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_color(color)
{
    setText(title);
    // The visible title doubles as the object name, so rewording a row also changes what findChild
    // or a style sheet selector has to look for.
    setObjectName(title);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kRowHeight);
    setFont(AppFont::body(QFont::Medium));
}

AccountRow::~AccountRow() = default;

QSize AccountRow::sizeHint() const
{
    // Slightly more than paintEvent needs: a text 100 wide gives 170, of which 170 - 52 - 8 = 110
    // are left for drawing it.
    return {16 + kIconSize + 16 + fontMetrics().horizontalAdvance(text()) + 16, kRowHeight};
}

void AccountRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // isDown() keeps the highlight for a press that comes without a preceding enter event. The
    // shape is inset by 3 at top and bottom, so it is 40 high in a row of 46.
    if (m_hovered || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::kAccountRowHover);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 3, 0, -3), 10, 10);
    }
    // Centres the icon vertically: (46 - 22) / 2 = 12.
    const qreal top = (height() - kIconSize) / 2.0;
    paintIcon(painter, QRectF(14, top, kIconSize, kIconSize), m_icon, m_color);
    // Needed after the highlight, which leaves the painter without a pen: paintIcon restores that
    // state, and the text would not be drawn.
    painter.setPen(m_color);
    painter.setFont(font());
    painter.drawText(QRect(14 + kIconSize + 16, 0, width() - (14 + kIconSize + 16) - 8, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

void AccountRow::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    // Hovering is tracked by hand because the row paints itself; without update() the highlight
    // would wait for some other repaint.
    update();
    QAbstractButton::enterEvent(event);
}

void AccountRow::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// Makes a row whose click runs onTap. Only the exact, case-sensitive title "Delete Account" gets
// kDeleteRed; any other gets kRowGrey. The callback is moved into the connection and lives as long
// as the row, so whatever it captures must stay valid for that long.
AccountRow* titelData(const QString& title, Icon icon, std::function<void()> onTap, QWidget* parent)
{
    const QColor color = title == QLatin1String("Delete Account") ? kDeleteRed : kRowGrey;
    auto* row = new AccountRow(title, icon, color, parent);
    QObject::connect(row, &QAbstractButton::clicked, row, [onTap = std::move(onTap)] {
        // Calling an empty std::function throws, so a row without an action has to be caught here.
        if (onTap)
            onTap();
    });
    return row;
}

AccountBand::AccountBand(int bandHeight, int avatarSize, qreal initialsSize, qreal cornerRadius, QWidget* parent)
    : QWidget(parent), m_bandHeight(bandHeight), m_radius(cornerRadius),
      m_avatar(new ProfileContainer(initialsSize, avatarSize, avatarSize, this))
{
    m_avatar->setObjectName(QStringLiteral("avatar"));
    // The avatar is centred on the band's lower edge, so half of it hangs below, plus 4 for the
    // ring. A band of 120 with an avatar of 80 makes 120 + 40 + 4 = 164. The width is left to the
    // layout.
    setFixedHeight(bandHeight + avatarSize / 2 + 4);
}

AccountBand::~AccountBand() = default;

void AccountBand::setDecoration(const QPixmap& image)
{
    m_decoration = image;
    update();
}

void AccountBand::refresh()
{
    m_avatar->refresh();
}

void AccountBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF band(0, 0, width(), m_bandHeight);
    QLinearGradient gradient(band.topLeft(), band.bottomRight());
    gradient.setColorAt(0, kPurple);
    gradient.setColorAt(1, Theme::kAccountBandEnd);
    QPainterPath shape;
    if (m_radius > 0) {
        // Rounded top corners, square bottom: the band tops a card.
        shape.moveTo(0, m_bandHeight);
        // The lower corners are plain points, and each upper corner is a curve whose control point
        // is the corner itself. closeSubpath draws the straight bottom edge.
        shape.lineTo(0, m_radius);
        shape.quadTo(0, 0, m_radius, 0);
        shape.lineTo(width() - m_radius, 0);
        shape.quadTo(width(), 0, width(), m_radius);
        shape.lineTo(width(), m_bandHeight);
        shape.closeSubpath();
    } else {
        shape.addRect(band);
    }
    painter.fillPath(shape, gradient);
    if (!m_decoration.isNull()) {
        // Scaled to the band's height with its proportions kept, then set against the right edge:
        // 150 wide in a band of 400 starts at x 250. An image wider than the band starts at a
        // negative x and loses its left part.
        const QPixmap scaled = m_decoration.scaledToHeight(m_bandHeight, Qt::SmoothTransformation);
        painter.save();
        // Keeps the picture inside the rounded corner. The restore below must lift this clip
        // before the ring is drawn, since the ring reaches below the band.
        painter.setClipPath(shape);
        painter.drawPixmap(QPointF(width() - scaled.width(), 0), scaled);
        painter.restore();
    }
    // A soft ring lifts the white avatar off the band and the page below it.
    const QRectF avatar = QRectF(m_avatar->geometry()).adjusted(-4, -4, 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::kShade22);
    // The shade is the ring's circle moved down by 2, and the white circle then covers all but a
    // thin crescent at the bottom. The avatar is a child widget, so it is painted over both.
    painter.drawEllipse(avatar.translated(0, 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(avatar);
}

void AccountBand::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The one place that positions the avatar; paintEvent reads its geometry to place the ring.
    // With a width of 400, a band of 120 and an avatar of 80 it lands at (160, 80).
    m_avatar->move((width() - m_avatar->width()) / 2, m_bandHeight - m_avatar->height() / 2);
}
