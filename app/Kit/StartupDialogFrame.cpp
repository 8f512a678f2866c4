/*
 * Builds a modal card with a title, a body layout that subclasses fill through body(), and a row
 * of buttons that addAction() extends. Closing is gated by m_closing: until closeFromButton() sets
 * it, reject() does nothing and closeEvent() ignores the event.
 */
#include "StartupDialogFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppFont.h"
#include "Theme.h"
#include "engine_app.h"

namespace {

// The caller's parent wins, then the window holding the engine's root widget, then the active
// window, which may be null.
QWidget* dialogParent(QWidget* parent)
{
    if (parent)
        return parent;
    if (QWidget* root = engine::rootWidget())
        return root->window();
    return QApplication::activeWindow();
}

} // namespace

StartupDialogFrame::StartupDialogFrame(const QString& title, QWidget* parent)
    : CardDialog(dialogParent(parent), false)
{
    setModal(true);
    setCardRadius(15);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("card"));
    // The four-string arg() fills %1 to %4 at once; each later arg() takes the lowest number left,
    // so the radius is %5 and the font sizes %6 to %8. Keep that order when adding a value.
    content->setStyleSheet(
        QStringLiteral(
            "#title { color: %1; font-size: %6px; font-weight: 600; }"
            "#content { color: %2; font-size: %7px; }"
            "QPushButton { color: %3; background: transparent; border: none; font-size: %8px; font-weight: 600;"
            " padding: 8px 12px; border-radius: %5px; }"
            "QPushButton:hover { background: %4; }")
            .arg(Theme::css(Theme::kTextDialogTitle), Theme::css(Theme::kTextDialog), Theme::css(Theme::kPrimary),
                 Theme::css(Theme::kDialogButtonHover))
            .arg(Theme::kRadiusDialogButton)
            .arg(AppFont::kHeadlinePx)
            .arg(AppFont::kBodyLargePx)
            .arg(AppFont::kBodyPx));

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 22, 18, 12);
    layout->setSpacing(14);
    auto* heading = new QLabel(title, content);
    heading->setObjectName(QStringLiteral("title"));
    heading->setWordWrap(true);
    layout->addWidget(heading);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 6, 0);
    layout->addLayout(m_body, 1);
    m_actions = new QHBoxLayout;
    m_actions->addStretch(1);
    layout->addLayout(m_actions);
    // As wide as the window leaves room for beside the dialog's margins.
    const QWidget* window = parentWidget();
    // A 1000-wide window gives room 952, so the card may be 420 to 560 wide; a 400-wide one gives
    // 352 for both limits. Neither limit drops below 240, even when room does.
    const int room = window ? window->width() - 48 : 420;
    content->setMinimumWidth(qBound(240, room, 420));
    content->setMaximumWidth(qMax(240, qMin(room, 560)));
    setCardContent(content);
}

StartupDialogFrame::~StartupDialogFrame() = default;

QPushButton* StartupDialogFrame::addAction(const QString& text)
{
    auto* button = new QPushButton(text, card());
    button->setCursor(Qt::PointingHandCursor);
    // Push buttons in a QDialog are auto-default, so without this Enter could press one.
    button->setAutoDefault(false);
    m_actions->addWidget(button);
    return button;
}

void StartupDialogFrame::closeFromButton()
{
    // Set before done(), so that a close event from here on is let through. The result is Accepted
    // whichever button was pressed.
    m_closing = true;
    done(QDialog::Accepted);
}

void StartupDialogFrame::reject()
{
    // Escape and the back action do not close these dialogs.
}

void StartupDialogFrame::closeEvent(QCloseEvent* event)
{
    if (m_closing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
