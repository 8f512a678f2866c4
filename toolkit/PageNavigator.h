#pragma once

#include <QHash>
#include <QStackedWidget>

#include <functional>

#include "OverlayFocus.h"

// A stack of full pages: push shows a page over the others, pop returns to
// the one below. Pages are owned by the navigator. Back on a page, the
// control that opened the page over it (by push) has the focus again.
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

private:
    // Takes page off the stack, to be deleted; its opener is handed back.
    OverlayFocus take(QWidget* page);

    // Of each page pushed, the control that had the focus as it came.
    QHash<QWidget*, OverlayFocus> m_openers;
};
