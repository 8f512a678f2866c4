/*
 * Builds, all in its constructor, a panel with a head row that stays in place and an HTML text
 * that scrolls below it. The back button only emits closeRequested(); the panel does not hide or
 * delete itself, so its owner has to act on the signal. The text is set once and the class offers
 * no setter for it, so another explanation needs a new panel.
 */
#include "ReviewExplanationPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "HtmlView.h"
#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "RoundBackButton.h"

ReviewExplanationPanel::ReviewExplanationPanel(const QString& explanation, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("explanationPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* head = new QHBoxLayout;
    auto* back = new RoundBackButton(RoundBackButton::Look::Clear, this);
    back->setObjectName(QStringLiteral("explanationBack"));
    connect(back, &RoundBackButton::clicked, this, &ReviewExplanationPanel::closeRequested);
    head->addWidget(back);
    auto* heading = new QLabel(QStringLiteral("Explanation"), this);
    heading->setFont(AppFont::title(QFont::DemiBold));
    head->addWidget(heading, 1);
    layout->addLayout(head);

    // White whatever window the panel lies over (a dialog's is grey).
    auto* scroll = ScrollPage::make(this, Theme::scrollAreaBackground(QStringLiteral("white")));
    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto* text = new HtmlView(body);
    text->setObjectName(QStringLiteral("explanation"));
    text->setFont(AppFont::body());
    text->setBaseTextSize(14);
    text->setFragment(explanation);
    bodyLayout->addWidget(text);
    // Takes the spare height, so a short text stays at the top.
    bodyLayout->addStretch(1);
    // The scroll area takes ownership of body, which was made without a parent.
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
}

ReviewExplanationPanel::~ReviewExplanationPanel() = default;
