/*
 * Lays out a back button and an elided title in one row, and passes the button's click on as
 * backRequested, leaving the navigation to whoever connects to it.
 */
#include "LearnHeader.h"

#include <QHBoxLayout>
#include <QLabel>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "RoundBackButton.h"
#include "Widgets/ElidedLabel.h"

LearnHeader::LearnHeader(const QString& title, QWidget* parent)
    // Cut with an ellipsis at the header's width: a long title never widens the page.
    : QWidget(parent), m_title(new ElidedLabel(ServiceText::clamp(title, 120)))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 6);
    row->setSpacing(12);
    auto* back = new RoundBackButton(RoundBackButton::Look::Filled, this);
    back->setObjectName(QStringLiteral("learnBack"));
    row->addWidget(back);
    m_title->setObjectName(QStringLiteral("learnTitle"));
    m_title->setFont(AppFont::title(QFont::DemiBold));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    // The label was made without a parent; adding it here gives it to the header. Stretch 1 hands
    // it the width the button leaves.
    row->addWidget(m_title, 1);
    connect(back, &RoundBackButton::clicked, this, &LearnHeader::backRequested);
}

LearnHeader::~LearnHeader() = default;

void LearnHeader::setTitle(const QString& title)
{
    // Same limit of 120 as in the constructor; change both together.
    m_title->setFullText(ServiceText::clamp(title, 120));
}
