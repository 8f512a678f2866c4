#include "PageNavigator.h"

#include "HeapRelease.h"

PageNavigator::PageNavigator(QWidget* parent) : QStackedWidget(parent) {}

PageNavigator::~PageNavigator() = default;

void PageNavigator::push(QWidget* page)
{
    addWidget(page);
    setCurrentWidget(page);
    page->setFocus();
    Q_EMIT pageChanged(page);
}

bool PageNavigator::pop()
{
    if (count() <= 1)
        return false;
    QWidget* page = widget(count() - 1);
    removeWidget(page);
    page->deleteLater();
    // What the page held goes back to the system once it is deleted.
    HeapRelease::soon();
    setCurrentIndex(count() - 1);
    Q_EMIT pageChanged(top());
    return true;
}

void PageNavigator::replace(QWidget* page)
{
    if (count() > 0) {
        QWidget* old = widget(count() - 1);
        removeWidget(old);
        old->deleteLater();
        HeapRelease::soon();
    }
    push(page);
}

void PageNavigator::removeUntil(const std::function<bool(QWidget*)>& keep)
{
    while (count() > 1 && !keep(top())) {
        QWidget* page = widget(count() - 1);
        removeWidget(page);
        page->deleteLater();
        HeapRelease::soon();
    }
    setCurrentIndex(count() - 1);
    Q_EMIT pageChanged(top());
}

QWidget* PageNavigator::top() const
{
    return count() > 0 ? widget(count() - 1) : nullptr;
}
