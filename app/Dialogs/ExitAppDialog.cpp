#include "ExitAppDialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppFont.h"
#include "CardDialog.h"
#include "Theme.h"

namespace ExitAppDialog {

namespace {

std::function<void(int)>& exitHandler()
{
    static std::function<void(int)> handler = [](int code) { QCoreApplication::exit(code); };
    return handler;
}

} // namespace

void setExitHandler(std::function<void(int code)> handler)
{
    exitHandler() = handler ? std::move(handler) : [](int code) { QCoreApplication::exit(code); };
}

CardDialog* open(QWidget* over)
{
    auto* dialog = new CardDialog(over->window(), true);
    dialog->setObjectName(QStringLiteral("exitPopup"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 20, 24, 16);
    auto* title = new QLabel(QStringLiteral("Exit App"));
    title->setStyleSheet(QStringLiteral("font-family: Poppins; font-size: %2px; font-weight: 600; color: %1;")
                             .arg(Theme::css(Theme::kText))
                             .arg(AppFont::kHeadlinePx));
    auto* text = new QLabel(QStringLiteral("Do you want to exit an App?"));
    text->setStyleSheet(QStringLiteral("font-family: Poppins; font-size: %2px; color: %1;")
                            .arg(Theme::css(Theme::kTextSecondary))
                            .arg(AppFont::kBodyLargePx));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* no = new QPushButton(QStringLiteral("No"));
    auto* yes = new QPushButton(QStringLiteral("Yes"));
    no->setObjectName(QStringLiteral("exitNo"));
    yes->setObjectName(QStringLiteral("exitYes"));
    for (QPushButton* button : {no, yes}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QPushButton { font-family: Poppins; color: %1; font-size: %2px; padding: 6px 14px; }")
                .arg(Theme::css(Theme::kPrimary))
                .arg(AppFont::kBodyLargePx));
        buttons->addWidget(button);
    }
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addWidget(text);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    dialog->setCardContent(content);
    QObject::connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(yes, &QPushButton::clicked, dialog, [dialog] {
        dialog->accept();
        exitHandler()(0);
    });
    dialog->open();
    return dialog;
}

} // namespace ExitAppDialog
