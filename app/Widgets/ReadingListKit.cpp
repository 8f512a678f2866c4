/*
 * Lays out the header and cards of reading lists and picks column counts and card widths from the
 * window's width. FilterHeader keeps the filter in m_filter, apart from the text field: typing
 * changes both, while toggle() shows, hides and empties the field and leaves m_filter alone.
 * ReadingCard turns a left click or a key press into tapped() and leaves opening the item to
 * whoever listens. Neither class filters or loads anything itself.
 */
#include "ReadingListKit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include "ElidedLabel.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"

namespace ReadingListKit {

namespace {

const QColor kTitle = Theme::kTextNavy;
// A card's title shows at most this many lines.
constexpr int kTitleLines = 3;

QToolButton* roundButton(ReaderIcons::Kind kind, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(ReaderIcons::icon(kind, 22, kTitle));
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    // height() is already 40 because the size was fixed above; half of it, 20, rounds the square
    // into a circle.
    button->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid %1; "
                                         "border-radius: %2px; }")
                              .arg(Theme::css(Theme::kToolButtonBorder))
                              .arg(button->height() / 2));
    return button;
}

} // namespace

// The width drops where a smaller share begins: a window of 1250 gives 350, one of 1251 gives 275
// (0.22 * 1251 = 275.22, cut to an int). From 500 to 800 the share is 0.34, and below 500 a card
// is as wide as the window.
int noteCardWidth(int windowWidth)
{
    if (windowWidth > 1250)
        return int(0.22 * windowWidth);
    if (windowWidth > 800)
        return int(0.28 * windowWidth);
    if (windowWidth >= 500)
        return int(0.34 * windowWidth);
    return windowWidth;
}

// Both limits belong to the narrower layout: 1150 still gives two columns and 650 gives one. A
// tile 440 wide in the two-column grid would be 180 high, 440 / (22 / 9).
Grid downloadsGrid(int windowWidth)
{
    if (windowWidth > 1150)
        return {3, 2.0};
    if (windowWidth > 650)
        return {2, 22.0 / 9.0};
    return {1, 22.0 / 7.0};
}

FilterHeader::FilterHeader(const QString& title, Form form, int titlePixels, QWidget* parent)
    : QWidget(parent), m_form(form), m_title(new QLabel(title, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Made in the order they are shown, which is the order Tab takes.
    auto* back = roundButton(ReaderIcons::Kind::Back, this);
    m_field = new QLineEdit(this);
    m_toggle = roundButton(ReaderIcons::Kind::Search, this);
    back->setObjectName(QStringLiteral("back"));
    m_title->setObjectName(QStringLiteral("title"));
    setTitlePixels(titlePixels);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextNavy)));
    m_field->setObjectName(QStringLiteral("filter"));
    m_field->setPlaceholderText(QStringLiteral("Search..."));
    m_field->setFont(AppFont::bodyLarge());
    m_field->setMinimumHeight(40);
    m_field->setStyleSheet(
        form == Form::Desktop ? QStringLiteral("QLineEdit { background: white; border: none; border-radius: %1px; "
                                               "padding: 0 12px; }")
                                    .arg(Theme::kRadiusButton)
                              : QStringLiteral("QLineEdit { background: %1; border: none; border-radius: %2px; "
                                               "padding: 0 12px; }")
                                    .arg(Theme::css(Theme::kGreyLight))
                                    .arg(Theme::kRadiusButton));
    m_field->hide();
    m_toggle->setObjectName(QStringLiteral("filterToggle"));
    row->addWidget(back);
    row->addWidget(m_title, form == Form::Desktop ? 1 : 1);
    row->addWidget(m_field, 2);
    row->addWidget(m_toggle);
    connect(back, &QToolButton::clicked, this, &FilterHeader::backRequested);
    connect(m_toggle, &QToolButton::clicked, this, &FilterHeader::toggle);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Stored before the signal goes out, so a slot that calls filterText() gets the new text.
        m_filter = text;
        Q_EMIT filterChanged(m_filter);
    });
}

void FilterHeader::setTitlePixels(int pixels)
{
    m_title->setFont(AppFont::poppins(pixels, QFont::Bold));
}

void FilterHeader::toggle()
{
    m_open = !m_open;
    if (m_open) {
        // A fresh field; the filter stays until its first change.
        const QSignalBlocker blocker(m_field);
        // Without the blocker, clearing would send out an empty filter. Say the filter is "bio":
        // reopening shows an empty field while m_filter stays "bio", and typing "c" then makes it
        // "c".
        m_field->clear();
    }
    m_field->setVisible(m_open);
    if (m_form == Form::Mobile)
        m_title->setVisible(!m_open);
    // Only after setVisible(): a hidden field cannot take the keyboard focus.
    if (m_open)
        m_field->setFocus();
    m_toggle->setIcon(
        ReaderIcons::icon(m_open ? ReaderIcons::Kind::Close : ReaderIcons::Kind::Search, 22, kTitle));
}

ReadingCard::ReadingCard(const QString& badgeAsset, const QString& text, ReaderIcons::Kind endIcon,
                         QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ReadingCard"));
    setCursor(Qt::PointingHandCursor);
    // The card is the one stop Tab makes at it; Enter or Space open it.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(ServiceText::clamp(text, 200));
    // The object name in the selector keeps the border off the labels and the button inside the
    // card. arg() fills the lowest number first, so the colour goes to %1 although %2 stands
    // earlier in the text.
    setStyleSheet(QStringLiteral("#ReadingCard { background: white; border-radius: %2px; border: 1px solid %1; }")
                      .arg(Theme::css(Theme::kReadingCardBorder))
                      .arg(Theme::kRadiusCard));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    auto* badge = new QLabel(this);
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                             .arg(Theme::css(Theme::kTealTint))
                             .arg(badge->height() / 2));
    const QPixmap picture = AssetImage::pixmap(badgeAsset);
    if (!picture.isNull())
        badge->setPixmap(picture.scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // A title from the service wraps to a few lines, however long it came.
    auto* label = new ElidedLabel(ServiceText::clamp(text, 200), this, kTitleLines);
    label->setObjectName(QStringLiteral("cardText"));
    label->setFont(AppFont::bodyLarge(QFont::Medium));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextNavy)));
    // The end icon is a target of its own that opens nothing.
    auto* end = new QToolButton(this);
    end->setObjectName(QStringLiteral("endIcon"));
    end->setIcon(ReaderIcons::icon(endIcon, 20, kTitle));
    end->setAutoRaise(true);
    // The button takes left clicks itself, so they do not reach the card's mouseReleaseEvent(),
    // and without focus it adds no second Tab stop.
    end->setFocusPolicy(Qt::NoFocus);
    end->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
    row->addWidget(badge);
    row->addWidget(label, 1);
    row->addWidget(end);
}

void ReadingCard::keyPressEvent(QKeyEvent* event)
{
    if (!FocusRing::tapByKey(event, [this] { Q_EMIT tapped(); }))
        QFrame::keyPressEvent(event);
}

void ReadingCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The release arrives here even when the pointer has left the card since the press; the rect()
    // test lets the user cancel by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
    // Runs after the signal, so the card must still exist when the slots of tapped() return.
    QFrame::mouseReleaseEvent(event);
}

} // namespace ReadingListKit
