#pragma once

#include <QStackedWidget>

#include <functional>

// A stack of full pages: push shows a page over the others, pop returns to
// the one below. Pages are owned by the navigator.
class PageNavigator final : public QStackedWidget
{
    Q_OBJECT
public:
    explicit PageNavigator(QWidget* parent = nullptr);
    ~PageNavigator() override;

    void push(QWidget* page);
    // Removes the top page; the first page is never popped.
    bool pop();
    // Replaces the top page with page.
    void replace(QWidget* page);
    // Pops pages until keep(top) is true or only one page is left.
    void removeUntil(const std::function<bool(QWidget*)>& keep);

    QWidget* top() const;
    int depth() const { return count(); }

Q_SIGNALS:
    void pageChanged(QWidget* top);
};
