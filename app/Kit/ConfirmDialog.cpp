/*
 * Lays out a question card with a No and a Yes button. build() makes the dialog and passes it to
 * fill(), which puts the caller's labels and the row from buttonRow() into one content widget and
 * connects No before handing the buttons back.
 */
#include "ConfirmDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppFont.h"
#include "CardDialog.h"
#include "Theme.h"

namespace ConfirmDialog {

namespace {

// A font rule in a style sheet wins over setFont, so Sheet names its font in the sheet while the
// other two leave fonts out of theirs and call setFont.
void styleButton(QPushButton* button, Buttons buttons)
{
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    switch (buttons) {
    case Buttons::Sheet:
        button->setStyleSheet(
            QStringLiteral("QPushButton { font-family: Poppins; color: %1; font-size: %2px; padding: 6px 14px; }")
                .arg(Theme::css(Theme::kPrimary))
                .arg(AppFont::kBodyLargePx));
        break;
    case Buttons::DemiBold:
        button->setFont(AppFont::bodyLarge(QFont::DemiBold));
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; padding: 6px 14px; }").arg(Theme::css(Theme::kPrimary)));
        break;
    case Buttons::DemiBoldBorderless:
        button->setFont(AppFont::bodyLarge(QFont::DemiBold));
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; padding: 6px 14px; border: none; }")
                                  .arg(Theme::css(Theme::kPrimary)));
        break;
    }
}

} // namespace

ButtonRow buttonRow(const QString& noName, const QString& yesName, Buttons buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // Neither button has a parent until the row's layout is added to one that belongs to a widget,
    // which then owns them.
    auto* no = new QPushButton(QStringLiteral("No"));
    auto* yes = new QPushButton(QStringLiteral("Yes"));
    no->setObjectName(noName);
    yes->setObjectName(yesName);
    for (QPushButton* button : {no, yes}) {
        styleButton(button, buttons);
        row->addWidget(button);
    }
    return {row, no, yes};
}

Parts fill(CardDialog* dialog, const QString& prefix, QLabel* title, QLabel* text, const Look& look)
{
    auto* content = new QWidget;
    if (look.maximumWidth > 0)
        content->setMaximumWidth(look.maximumWidth);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 20, 24, look.bottomMargin);
    layout->addWidget(title);
    // The gap to the buttons is 12 under a text, 14 straight under the title.
    if (text) {
        layout->addSpacing(8);
        layout->addWidget(text);
        layout->addSpacing(12);
    } else {
        layout->addSpacing(14);
    }
    const ButtonRow row = buttonRow(prefix + QStringLiteral("No"), prefix + QStringLiteral("Yes"), look.buttons);
    layout->addLayout(row.layout);
    dialog->setCardContent(content);
    QObject::connect(row.no, &QPushButton::clicked, dialog, &QDialog::reject);
    return {dialog, row.no, row.yes};
}

Parts build(QWidget* over, const QString& name, const QString& prefix, QLabel* title, QLabel* text)
{
    auto* dialog = new CardDialog(over->window(), true);
    dialog->setObjectName(name);
    // The pointers in the returned Parts die with the dialog, so they are not to be used once it
    // has closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return fill(dialog, prefix, title, text, Look{});
}

} // namespace ConfirmDialog
