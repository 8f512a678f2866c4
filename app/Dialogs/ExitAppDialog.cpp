#include "ExitAppDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "CardDialog.h"
#include "Kit/AppFont.h"
#include "Kit/ConfirmDialog.h"
#include "Kit/Theme.h"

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
    auto* title = new QLabel(QStringLiteral("Exit App"));
    title->setStyleSheet(QStringLiteral("font-family: Poppins; font-size: %2px; font-weight: 600; color: %1;")
                             .arg(Theme::css(Theme::kText))
                             .arg(AppFont::kHeadlinePx));
    auto* text = new QLabel(QStringLiteral("Do you want to exit an App?"));
    text->setStyleSheet(QStringLiteral("font-family: Poppins; font-size: %2px; color: %1;")
                            .arg(Theme::css(Theme::kTextSecondary))
                            .arg(AppFont::kBodyLargePx));
    const ConfirmDialog::Parts parts =
        ConfirmDialog::build(over, QStringLiteral("exitPopup"), QStringLiteral("exit"), title, text);
    CardDialog* dialog = parts.dialog;
    QObject::connect(parts.yes, &QPushButton::clicked, dialog, [dialog] {
        dialog->accept();
        exitHandler()(0);
    });
    dialog->open();
    return dialog;
}

} // namespace ExitAppDialog
