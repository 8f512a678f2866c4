#include "LearnHeader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "ReviewIcons.h"
#include "Widgets/ElidedLabel.h"

LearnHeader::LearnHeader(const QString& title, QWidget* parent)
    // Cut with an ellipsis at the header's width: a long title never widens the page.
    : QWidget(parent), m_title(new ElidedLabel(ServiceText::clamp(title, 120)))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 6);
    row->setSpacing(12);
    auto* back = new QPushButton;
    back->setObjectName(QStringLiteral("learnBack"));
    back->setFixedSize(36, 36);
    back->setCursor(Qt::PointingHandCursor);
    // A drawn arrow: the text arrow would come from a fallback font.
    back->setIcon(ReviewIcons::pixmap(ReviewIcons::Kind::ArrowLeft, 18, Qt::white, back->devicePixelRatioF()));
    back->setIconSize(QSize(18, 18));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                       " border-radius: %2px; }")
                            .arg(Theme::css(Theme::kPrimary))
                            .arg(back->height() / 2));
    row->addWidget(back);
    m_title->setObjectName(QStringLiteral("learnTitle"));
    m_title->setFont(AppFont::title(QFont::DemiBold));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    row->addWidget(m_title, 1);
    connect(back, &QPushButton::clicked, this, &LearnHeader::backRequested);
}

LearnHeader::~LearnHeader() = default;

void LearnHeader::setTitle(const QString& title)
{
    m_title->setFullText(ServiceText::clamp(title, 120));
}
