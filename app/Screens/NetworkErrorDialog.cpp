/*
 * Builds a warning card with an icon and title in one row, a centred message below and two buttons
 * at the right. Cancel rejects and ok accepts, so within this class the buttons differ only in the
 * dialog's result. The end of the test session is a third way out and counts as a rejection.
 * Routes reach the dialog through fromRoute, which ignores its arguments.
 */
#include "NetworkErrorDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ExamIcons.h"
#include "ExamWindow.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Provider/StartTestProvider.h"
#include "State/StateRegistry.h"

// The content widget is filled completely before it is handed to setCardContent. The link to
// sessionEnded is made only if the provider exists when the dialog is constructed; one created
// later does not close this dialog.
NetworkErrorDialog::NetworkErrorDialog(QWidget* window) : CardDialog(window, true)
{
    setObjectName(QStringLiteral("NetworkErrorDialog"));
    setCardRadius(14);
    auto* content = new QWidget;
    setCardWidth(420);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(14);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto* icon = new QLabel(content);
    icon->setPixmap(ExamIcons::pixmap(ExamIcons::Kind::WifiOff, 50, Theme::kDanger));
    titleRow->addWidget(icon);
    // The class name is needed here: the local variable title is already in scope in its own
    // initialiser and would hide the function.
    auto* title = new QLabel(NetworkErrorDialog::title(), content);
    title->setObjectName(QStringLiteral("title"));
    title->setWordWrap(true);
    title->setFont(AppFont::headline(QFont::Bold));
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);

    auto* text = new QLabel(message(), content);
    text->setObjectName(QStringLiteral("message"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(AppFont::lead());
    column->addWidget(text);

    auto* actions = new QHBoxLayout;
    // The leading stretch takes the spare width and keeps both buttons at the right edge.
    actions->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), content);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFlat(true);
    cancel->setFont(AppFont::bodyLarge(QFont::Medium));
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 14px; }")
                              .arg(Theme::css(Theme::kTextQuiet)));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(cancel);
    auto* ok = new QPushButton(QStringLiteral("ok"), content);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setFont(AppFont::bodyLarge(QFont::DemiBold));
    ok->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                     " border-radius: %2px; padding: 6px 22px; }")
                          .arg(Theme::css(Theme::kDanger))
                          .arg(Theme::kRadiusDialogButton));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    actions->addWidget(ok);
    column->addLayout(actions);
    setCardContent(content);
    // The warning is about the running test: it goes with it, never over the
    // analysis or the test list.
    if (StateRegistry::instance().isCreated<StartTestProveder>())
        connect(&state<StartTestProveder>(), &StartTestProveder::sessionEnded, this, &QDialog::reject);
}

NetworkErrorDialog::~NetworkErrorDialog() = default;

// Each call makes a new dialog, over whichever window examHostWindow returns at that moment.
QWidget* NetworkErrorDialog::fromRoute(const QVariantMap&)
{
    return new NetworkErrorDialog(examHostWindow());
}

QString NetworkErrorDialog::title()
{
    // U+26A0 is the warning sign, and U+FE0F after it asks for the coloured emoji form. Each fits
    // in a single QChar.
    return QStringLiteral("Internet Connection Lost! ") + QChar(0x26A0) + QChar(0xFE0F);
}

QString NetworkErrorDialog::message()
{
    return QStringLiteral("Don't worry, we've got you covered! Reconnect to a stable network and resume the test. "
                          "Your progress is saved.");
}
