#include "HostWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>

HostWindow::HostWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

HostWindow::~HostWindow()
{
    // The view belongs to its controller, which ends it on its own.
    if (m_view)
        m_view->setParent(nullptr);
}

void HostWindow::embed(QWidget* view)
{
    m_view = view;
    layout()->addWidget(view);
    view->show();
    view->setFocus();
}

void HostWindow::setClosedCallback(VantrelCallback callback, void* userData)
{
    m_closed = callback;
    m_closedData = userData;
}

void HostWindow::closeEvent(QCloseEvent* event)
{
    // The view may keep the window open (the app asks the student first).
    if (m_view) {
        QCloseEvent ask;
        QCoreApplication::sendEvent(m_view, &ask);
        if (!ask.isAccepted()) {
            event->ignore();
            return;
        }
    }
    event->accept();
    if (auto callback = m_closed) {
        m_closed = nullptr;
        callback(m_closedData);
    }
}
