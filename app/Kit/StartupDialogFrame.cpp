#include "StartupDialogFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppFont.h"
#include "OverlayFocus.h"
#include "Theme.h"
#include "engine_app.h"

namespace {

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
    : QDialog(dialogParent(parent), Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    OverlayFocus::follow(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("card"));
    card->setStyleSheet(
        QStringLiteral(
            "#card { background: white; border-radius: 15px; border: 1px solid %1; }"
            "#title { color: %2; font-size: %7px; font-weight: 600; }"
            "#content { color: %3; font-size: %8px; }"
            "QPushButton { color: %4; background: transparent; border: none; font-size: %9px; font-weight: 600;"
            " padding: 8px 12px; border-radius: %6px; }"
            "QPushButton:hover { background: %5; }")
            .arg(Theme::css(Theme::kDialogBorder), Theme::css(Theme::kTextDialogTitle),
                 Theme::css(Theme::kTextDialog), Theme::css(Theme::kPrimary),
                 Theme::css(Theme::kDialogButtonHover))
            .arg(Theme::kRadiusDialogButton)
            .arg(AppFont::kHeadlinePx)
            .arg(AppFont::kBodyLargePx)
            .arg(AppFont::kBodyPx));
    outer->addWidget(card);

    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 22, 18, 12);
    layout->setSpacing(14);
    auto* heading = new QLabel(title, card);
    heading->setObjectName(QStringLiteral("title"));
    layout->addWidget(heading);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 6, 0);
    layout->addLayout(m_body, 1);
    m_actions = new QHBoxLayout;
    m_actions->addStretch(1);
    layout->addLayout(m_actions);
    setMinimumWidth(420);
    setMaximumWidth(560);
}

StartupDialogFrame::~StartupDialogFrame() = default;

QPushButton* StartupDialogFrame::addAction(const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    m_actions->addWidget(button);
    return button;
}

void StartupDialogFrame::closeFromButton()
{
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
