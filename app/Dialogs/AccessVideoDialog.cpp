#include "AccessVideoDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"

AccessVideoDialog::AccessVideoDialog(QWidget* window, const QString& message) : CardDialog(window, false)
{
    setObjectName(QStringLiteral("AccessVideoDialog"));
    auto* content = new QWidget(this);
    content->setFixedWidth(360);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 22, 24, 14);
    layout->setSpacing(14);
    auto* title = new QLabel(QStringLiteral("Access Video"), content);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFont::headline(QFont::DemiBold));
    auto* scroll = ScrollPage::make(content, Theme::scrollAreaBackground(QStringLiteral("transparent")));
    scroll->setMaximumHeight(220);
    auto* text = new QLabel(message, scroll);
    text->setObjectName(QStringLiteral("message"));
    text->setWordWrap(true);
    text->setFont(AppFont::bodyLarge());
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll->setWidget(text);
    // Tall enough for the whole message up to 220 px; longer ones scroll.
    const int needed = text->heightForWidth(300) + 6;
    scroll->setMinimumHeight(qMin(220, needed));
    scroll->setVerticalScrollBarPolicy(needed <= 220 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    auto* ok = new QPushButton(QStringLiteral("Ok"), content);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setFlat(true);
    ok->setCursor(Qt::PointingHandCursor);
    ok->setFont(AppFont::bodyLarge(QFont::DemiBold));
    ok->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 12px; }")
                          .arg(Theme::css(Theme::kViolet)));
    layout->addWidget(title);
    layout->addWidget(scroll);
    layout->addWidget(ok, 0, Qt::AlignRight);
    setCardContent(content);
    connect(ok, &QPushButton::clicked, this, &AccessVideoDialog::acknowledged);
}

AccessVideoDialog::~AccessVideoDialog() = default;
