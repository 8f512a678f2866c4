#include "PagerBar.h"

#include <QApplication>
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
    struct Entry
    {
        QString text;
        bool selected = false;
        int page = 0; // PageWindow::kGap for the gap
    };
    QList<Entry> entries;
    if (m_current > 1)
        entries.append({QStringLiteral("Prev"), false, m_current - 1});
    for (int page : PageWindow::entries(m_total, m_current)) {
        if (page == PageWindow::kGap)
            entries.append({QStringLiteral("..."), false, PageWindow::kGap});
        else
            entries.append({QString::number(page), page == m_current, page});
    }
    if (m_current < m_total)
        entries.append({QStringLiteral("Next"), false, m_current + 1});

    // The marks standing keep their places where the new ones are of the same
    // kind, relabelled: each made anew would read and apply its style sheet
    // again. With the focus on one of them they all go, as they always did.
    const QWidget* focus = QApplication::focusWidget();
    const bool keep = !(focus && isAncestorOf(focus));
    QList<QWidget*> standing;
    while (QLayoutItem* item = m_row->takeAt(0)) {
        if (QWidget* widget = item->widget())
            standing << widget;
        delete item;
    }
    auto* row = qobject_cast<QHBoxLayout*>(m_row);
    if (row)
        row->addStretch();
    QList<QWidget*> placed;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries.at(i);
        const bool gap = entry.page == PageWindow::kGap;
        QWidget* old = keep && i < standing.size() ? standing.at(i) : nullptr;
        auto* button = qobject_cast<QPushButton*>(old);
        if (gap && old && !button) {
            standing[i] = nullptr;
            m_row->addWidget(old);
            placed << old;
            continue;
        }
        if (!gap && button) {
            standing[i] = nullptr;
            if (button->text() != entry.text) {
                button->setText(entry.text);
                button->setMinimumSize(entry.text.size() > 3 ? kSide + 16 : kSide, kSide);
            }
            if (button->property("selected").toBool() != entry.selected)
                button->setStyleSheet(buttonStyle(entry.selected, m_accent));
            button->setProperty("selected", entry.selected);
            button->setProperty("page", entry.page);
            m_row->addWidget(button);
            placed << button;
            continue;
        }
        if (gap) {
            auto* mark = new QLabel(entry.text, this);
            mark->setObjectName(QStringLiteral("pagerGap"));
            mark->setFixedSize(kSide, kSide);
            mark->setAlignment(Qt::AlignCenter);
            m_row->addWidget(mark);
            mark->show();
            placed << mark;
            continue;
        }
        button = new QPushButton(entry.text, this);
        button->setObjectName(QStringLiteral("pagerButton"));
        button->setMinimumSize(entry.text.size() > 3 ? kSide + 16 : kSide, kSide);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(buttonStyle(entry.selected, m_accent));
        button->setProperty("selected", entry.selected);
        button->setProperty("page", entry.page);
        connect(button, &QPushButton::clicked, this,
                [this, button] { Q_EMIT pageRequested(button->property("page").toInt()); });
        m_row->addWidget(button);
        // A child made after its parent is shown stays hidden until shown.
        button->show();
        placed << button;
    }
    if (row)
        row->addStretch();
    // A page button may be rebuilt from inside its own click: it goes once
    // the click has been handled.
    for (QWidget* widget : standing) {
        if (!widget)
            continue;
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
    // In Tab's order the marks stand last in the window, in their order, as
    // marks made anew do.
    QWidget* previous = window()->previousInFocusChain();
    while (previous && previous != window() && isAncestorOf(previous))
        previous = previous->previousInFocusChain();
    for (QWidget* widget : std::as_const(placed)) {
        if (previous && previous != window())
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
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
