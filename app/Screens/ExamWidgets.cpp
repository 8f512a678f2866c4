/*
 * Builds the small widgets of the exam screens: bars, links, icon and action buttons, separators,
 * the clock label and the avatar. Each factory returns a new widget that belongs to the given
 * parent, with Theme and AppFont supplying the styling the caller does not pass. An action button
 * starts plain and changes look through setFilled() and setPlain(), which ExamScreenCore calls to
 * show a bookmark. The avatar answers taps through TapArea, which runs a stored callback.
 */
#include "ExamWidgets.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "Kit/AppFont.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"
#include "Widgets/ProfileContainer.h"

namespace {

class TapArea final : public QWidget
{
public:
    TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        // Tab stops at it; Enter or Space acts as a tap does.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The widget that took the press also gets the release, even when the pointer has left it.
        // Checking the position lets a user cancel a tap by dragging away.
        if (rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Keys that do not count as a tap go on to the base class, so they can still reach the
        // parent.
        if (!FocusRing::tapByKey(event, m_onTap))
            QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

namespace ExamWidgets {

// The name serves as both object name and style selector, which keeps the background and border
// off the bar's children. It must therefore be a valid selector id, without spaces. A height of 0
// or less leaves the height to the layout.
QWidget* bar(const QString& name, const QColor& background, int height, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("#%1 { background: %2; border-bottom: 1px solid %3; }")
                              .arg(name, background.name(), Theme::css(Theme::kHeaderBorder)));
    if (height > 0)
        widget->setFixedHeight(height);
    return widget;
}

// The text is also the object name, so rewording a link changes the name it is found by. A null
// image gives a link with text alone.
QPushButton* link(const QString& text, const QPixmap& image, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppFont::body(QFont::Medium));
    if (!image.isNull()) {
        button->setIcon(QIcon(image));
        button->setIconSize(QSize(18, 18));
    }
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 6px; }"
                                         "QPushButton:hover { text-decoration: underline; }")
                              .arg(Theme::css(Theme::kPrimary)));
    return button;
}

QToolButton* iconButton(ExamIcons::Kind kind, const QColor& color, int size, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(ExamIcons::icon(kind, size, color));
    button->setIconSize(QSize(size, size));
    return button;
}

QPushButton* actionButton(const QString& label, QWidget* parent)
{
    // "&" is shown as it is, not taken for a shortcut mark.
    auto* button = new QPushButton(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    // Keeps the label as written, because text() returns it with the ampersand doubled: "Mark for
    // Review & Next" is stored in the button as "Mark for Review && Next".
    button->setProperty("label", label);
    button->setFont(AppFont::body(QFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(Theme::kButtonHeight);
    // Tab reaches the button (a click does not focus it); Space or Enter presses it.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(true);
    setPlain(button);
    return button;
}

// Replaces the whole style sheet, so nothing of the plain look remains, and records the state in
// the "filled" property. The first arg() call fills %1 to %3 together and the second puts the
// radius in %4. While pressed, the fill is darker by a factor of 1.15, so a brightness of 230
// drops to 200.
void setFilled(QPushButton* button, const QColor& fill)
{
    button->setProperty("filled", true);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid %1;"
                                         " border-radius: %4px; padding: 0 16px; }"
                                         "QPushButton:pressed { background: %2; }"
                                         "QPushButton:focus { border: 2px solid %3; outline: none; }")
                              .arg(fill.name(), fill.darker(115).name(), Theme::css(Theme::kPrimary))
                              .arg(Theme::kRadiusExam));
}

// The counterpart of setFilled(): it must set the same property and the full style, as either may
// follow the other on one button.
void setPlain(QPushButton* button)
{
    button->setProperty("filled", false);
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %2;"
                                         " border-radius: %5px; padding: 0 16px; }"
                                         "QPushButton:pressed { background: %3; }"
                                         "QPushButton:focus { border: 2px solid %4; outline: none; }")
                              .arg(Theme::css(Theme::kTextDark), Theme::css(Theme::kBorderStrong),
                                   Theme::css(Theme::kPrimaryTint), Theme::css(Theme::kPrimary))
                              .arg(Theme::kRadiusExam));
}

// Fixed in width only, so the layout decides how tall the line is; shortDivider() fixes both
// sides.
QFrame* verticalLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background: %1; color: %1;").arg(Theme::css(Theme::kSeparator)));
    return line;
}

QFrame* shortDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFixedSize(1, 16);
    line->setStyleSheet(QStringLiteral("background: %1; color: %1;").arg(Theme::css(Theme::kBorderStrong)));
    return line;
}

// Reserves a fixed width for six digits and two colons, so neighbours do not shift as the time
// changes. In a proportional font digits may differ in width, so the widest counts: with 9 for a
// digit and 4 for a colon, the label is 54 + 8 + 2 = 64 wide.
QLabel* clockLabel(const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(font);
    const QFontMetrics metrics(font);
    int digit = 0;
    for (QChar c = QLatin1Char('0'); c <= QLatin1Char('9'); c = QChar(c.unicode() + 1))
        digit = qMax(digit, metrics.horizontalAdvance(c));
    label->setFixedWidth(6 * digit + 2 * metrics.horizontalAdvance(QLatin1Char(':')) + 2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The picture and the arrow sit inside one TapArea, so together they make a single Tab stop with
// one callback.
QWidget* avatarMenu(std::function<void()> onTap, QWidget* parent)
{
    auto* area = new TapArea(std::move(onTap), parent);
    area->setObjectName(QStringLiteral("avatar"));
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(new ProfileContainer(12, 32, 32, area));
    auto* arrow = new QLabel(area);
    arrow->setPixmap(ExamIcons::pixmap(ExamIcons::Kind::DropDown, 18, Theme::kTextDark));
    row->addWidget(arrow);
    return area;
}

} // namespace ExamWidgets
