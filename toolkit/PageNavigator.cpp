#include "PageNavigator.h"

#include "HeapRelease.h"

PageNavigator::PageNavigator(QWidget* parent) : QStackedWidget(parent) {}

PageNavigator::~PageNavigator() = default;

void PageNavigator::push(QWidget* page)
{
    OverlayFocus opener;
    opener.remember(page);
    m_openers.insert(page, opener);
    addWidget(page);
    setCurrentWidget(page);
    page->setFocus();
    Q_EMIT pageChanged(page);
}

OverlayFocus PageNavigator::take(QWidget* page)
{
    const OverlayFocus opener = m_openers.take(page);
    removeWidget(page);
    page->deleteLater();
    // What the page held goes back to the system once it is deleted.
    HeapRelease::soon();
    return opener;
}

bool PageNavigator::pop()
{
    if (count() <= 1)
        return false;
    QWidget* page = widget(count() - 1);
    OverlayFocus opener = take(page);
    setCurrentIndex(count() - 1);
    opener.giveBack(page);
    Q_EMIT pageChanged(top());
    return true;
}

void PageNavigator::replace(QWidget* page)
{
    // The page that comes in place of another was opened by the same control.
    OverlayFocus opener;
    if (count() > 0)
        opener = take(widget(count() - 1));
    addWidget(page);
    m_openers.insert(page, opener);
    setCurrentWidget(page);
    page->setFocus();
    Q_EMIT pageChanged(page);
}

void PageNavigator::removeUntil(const std::function<bool(QWidget*)>& keep)
{
    // The lowest page that goes was opened from the page that stays.
    OverlayFocus opener;
    QWidget* lowest = nullptr;
    while (count() > 1 && !keep(top())) {
        lowest = widget(count() - 1);
        opener = take(lowest);
    }
    setCurrentIndex(count() - 1);
    if (lowest)
        opener.giveBack(lowest);
    Q_EMIT pageChanged(top());
}

QWidget* PageNavigator::top() const
{
    return count() > 0 ? widget(count() - 1) : nullptr;
}
