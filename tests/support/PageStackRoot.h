#pragma once

#include <QVBoxLayout>
#include <QWidget>

#include "PageNavigator.h"

namespace TestSupport {

// A window that holds a page stack as the app's root does, with a blank
// first page under those a test pushes; pages receives the stack.
inline QWidget* pageStackRoot(PageNavigator*& pages)
{
    auto* root = new QWidget;
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    pages = new PageNavigator(root);
    layout->addWidget(pages);
    pages->push(new QWidget);
    return root;
}

} // namespace TestSupport
