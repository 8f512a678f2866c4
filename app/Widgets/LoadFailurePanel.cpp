/*
 * Lays out a centred message with a row of one or two buttons under it, and runs the caller's
 * callbacks when they are clicked. The constructor does all the work: it builds the column, gets
 * each button from a shared helper and moves each callback into that button's click handler. The
 * second button exists only when a callback for it was given.
 */
#include "LoadFailurePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"

namespace {

QPushButton* actionButton(const QString& text, bool primary, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(96, 36);
    button->setFont(AppFont::footnote(QFont::DemiBold));
    const QString look = primary ? QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                                  "border-radius:%2px;padding:0 16px;}")
                                 : QStringLiteral("QPushButton{background:white;color:%1;border:1px solid "
                                                  "%1;border-radius:%2px;padding:0 16px;}");
    // %1 stands twice in the outlined look and one arg fills both. The focus rule has a %1 of its
    // own, so it is filled separately and joined on afterwards.
    button->setStyleSheet(
        look.arg(Theme::css(Theme::kPrimary)).arg(Theme::kRadiusButton) +
        QStringLiteral("QPushButton:focus{border:2px solid %1;}").arg(Theme::css(Theme::kAccent)));
    return button;
}

} // namespace

LoadFailurePanel::LoadFailurePanel(const QString& text, std::function<void()> retry, std::function<void()> back,
                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loadFailure"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 16, 12, 16);
    column->setSpacing(12);
    // Given more height than it needs (a page of a stack), the text and its
    // buttons stay together in the middle.
    column->addStretch(1);
    auto* message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("failureText"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setFont(AppFont::body(QFont::Medium));
    message->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kTextMuted)));
    column->addWidget(message);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch();
    m_retry = actionButton(QStringLiteral("Retry"), true, this);
    m_retry->setObjectName(QStringLiteral("retryButton"));
    // Tested at each click, so an empty retry leaves a visible button that does nothing.
    connect(m_retry, &QPushButton::clicked, this, [retry = std::move(retry)] {
        if (retry)
            retry();
    });
    row->addWidget(m_retry);
    // Without a callback m_back stays null, and so does what backButton() returns. The test comes
    // before the move, which lets the handler call back unchecked.
    if (back) {
        m_back = actionButton(QStringLiteral("Back"), false, this);
        m_back->setObjectName(QStringLiteral("failureBackButton"));
        connect(m_back, &QPushButton::clicked, this, [back = std::move(back)] { back(); });
        row->addWidget(m_back);
    }
    row->addStretch();
    column->addLayout(row);
    column->addStretch(1);
}

LoadFailurePanel::~LoadFailurePanel() = default;
