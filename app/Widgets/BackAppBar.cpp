/*
 * Draws a page's top bar with a back button and a one-line title. A click on the button only
 * becomes backRequested, so whoever connects decides what going back means; popPageOnBack() is the
 * ready-made connection that pops a Navigator.
 */
#include "Widgets/BackAppBar.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "State/Navigator.h"
#include "Widgets/ElidedLabel.h"
#include "Widgets/RoundBackButton.h"

namespace {

const QColor kTitle = Theme::kPrimary;

} // namespace

BackAppBar::BackAppBar(const QString& title, QWidget* parent)
    : QWidget(parent), m_back(new RoundBackButton(RoundBackButton::Look::Bare, this))
{
    setObjectName(QStringLiteral("appBar"));
    setFixedHeight(Theme::kBarHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 16, 0);
    row->setSpacing(8);
    row->addWidget(m_back);
    // One line cut with an ellipsis at the bar's width: a long title, even one
    // word that cannot wrap, never widens the bar or the window.
    auto* label = new ElidedLabel(ServiceText::clamp(title, 120), this);
    label->setObjectName(QStringLiteral("title"));
    label->setFont(AppFont::title(QFont::DemiBold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kTitle);
    label->setPalette(palette);
    row->addWidget(label, 1);
    connect(m_back, &QAbstractButton::clicked, this, &BackAppBar::backRequested);
}

BackAppBar::~BackAppBar() = default;

void BackAppBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Painted after the white fill, which would otherwise cover this one-pixel line along the
    // bottom edge.
    painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::kOutline);
}

void BackAppBar::popPageOnBack(Navigator* navigator)
{
    // The pointer is tested at each click, so with a null navigator this connection does nothing.
    // Every call adds a connection: two calls would pop twice per click.
    connect(this, &BackAppBar::backRequested, this, [navigator] {
        if (navigator)
            navigator->pop();
    });
}
