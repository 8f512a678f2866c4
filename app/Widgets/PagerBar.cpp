#include "PagerBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "FlowLayout.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "PageWindow.h"

namespace {

constexpr int kSide = 34;

QString buttonStyle(bool selected, const QColor& accent)
{
    return selected ? QStringLiteral("QPushButton{background:%1;color:white;border:1px solid %1;"
                                     "border-radius:%2px;font-weight:600;}")
                          .arg(accent.name())
                          .arg(Theme::kRadiusSmall)
                    : QStringLiteral("QPushButton{background:white;color:%1;border:1px solid %2;"
                                     "border-radius:%4px;}QPushButton:hover{background:%3;}")
                          .arg(Theme::css(Theme::kPrimary), Theme::css(Theme::kPagerBorder),
                               Theme::css(Theme::kPagerHover))
                          .arg(Theme::kRadiusSmall);
}

} // namespace

PagerBar::PagerBar(QWidget* parent, Flow flow)
    : QWidget(parent),
      m_row(flow == Flow::Wrap ? static_cast<QLayout*>(new FlowLayout(this)) : new QHBoxLayout(this)),
      m_accent(0x23, 0x36, 0x68)
{
    m_row->setContentsMargins(0, 8, 0, 8);
    m_row->setSpacing(6);
}

void PagerBar::setAccent(const QColor& fill)
{
    m_accent = fill;
    if (m_total >= 0)
        rebuild();
}

PagerBar::~PagerBar() = default;

void PagerBar::setPages(int totalPages, int currentPage)
{
    if (totalPages == m_total && currentPage == m_current)
        return;
    m_total = totalPages;
    m_current = currentPage;
    rebuild();
}

void PagerBar::rebuild()
{
    // A page button may be rebuilt from inside its own click: it goes once
    // the click has been handled.
    LayoutTools::clear(m_row, LayoutTools::Removal::LaterDetached);
    auto* row = qobject_cast<QHBoxLayout*>(m_row);
    if (row)
        row->addStretch();
    auto add = [this](const QString& text, bool selected, int page) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QStringLiteral("pagerButton"));
        button->setMinimumSize(text.size() > 3 ? kSide + 16 : kSide, kSide);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(buttonStyle(selected, m_accent));
        connect(button, &QPushButton::clicked, this, [this, page] { Q_EMIT pageRequested(page); });
        m_row->addWidget(button);
        // A child made after its parent is shown stays hidden until shown.
        button->show();
    };
    if (m_current > 1)
        add(QStringLiteral("Prev"), false, m_current - 1);
    for (int page : PageWindow::entries(m_total, m_current)) {
        if (page == PageWindow::kGap) {
            auto* gap = new QLabel(QStringLiteral("..."), this);
            gap->setObjectName(QStringLiteral("pagerGap"));
            gap->setFixedSize(kSide, kSide);
            gap->setAlignment(Qt::AlignCenter);
            m_row->addWidget(gap);
            gap->show();
        } else {
            add(QString::number(page), page == m_current, page);
        }
    }
    if (m_current < m_total)
        add(QStringLiteral("Next"), false, m_current + 1);
    if (row)
        row->addStretch();
    // The number of rows may have changed: the parent lays out again.
    updateGeometry();
}

QStringList PagerBar::buttonTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_row->count(); ++i) {
        QWidget* widget = m_row->itemAt(i)->widget();
        if (auto* button = qobject_cast<QPushButton*>(widget))
            texts << button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
    }
    return texts;
}

bool PagerBar::click(const QString& text)
{
    for (int i = 0; i < m_row->count(); ++i) {
        if (auto* button = qobject_cast<QPushButton*>(m_row->itemAt(i)->widget());
            button && button->text() == text) {
            button->click();
            return true;
        }
    }
    return false;
}
