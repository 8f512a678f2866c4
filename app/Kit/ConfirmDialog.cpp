#include "ConfirmDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppFont.h"
#include "CardDialog.h"
#include "Theme.h"

namespace ConfirmDialog {

Parts build(QWidget* over, const QString& name, const QString& prefix, QLabel* title, QLabel* text)
{
    auto* dialog = new CardDialog(over->window(), true);
    dialog->setObjectName(name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(title);
    if (text) {
        layout->addSpacing(8);
        layout->addWidget(text);
        layout->addSpacing(12);
    } else {
        layout->addSpacing(14);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* no = new QPushButton(QStringLiteral("No"));
    auto* yes = new QPushButton(QStringLiteral("Yes"));
    no->setObjectName(prefix + QStringLiteral("No"));
    yes->setObjectName(prefix + QStringLiteral("Yes"));
    for (QPushButton* button : {no, yes}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QPushButton { font-family: Poppins; color: %1; font-size: %2px; padding: 6px 14px; }")
                .arg(Theme::css(Theme::kPrimary))
                .arg(AppFont::kBodyLargePx));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    dialog->setCardContent(content);
    QObject::connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
    return {dialog, no, yes};
}

} // namespace ConfirmDialog
