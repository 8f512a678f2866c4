#pragma once

#include <QPointer>
#include <QWidget>

#include "engine_embedder.h"

// A top-level window for hosts that have no windowing layer of their own.
class HostWindow final : public QWidget
{
    Q_OBJECT
public:
    HostWindow();
    ~HostWindow() override;

    void embed(QWidget* view);
    void setClosedCallback(VantrelCallback callback, void* userData);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QWidget> m_view;
    VantrelCallback m_closed = nullptr;
    void* m_closedData = nullptr;
};
