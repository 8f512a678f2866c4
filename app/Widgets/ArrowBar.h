#pragma once

#include <QWidget>

class BusyIndicator;
class QAbstractButton;

// The action of an account page: a full-width rounded bar 45 high with a teal
// gradient, its label centred and the arrow image at its right end. While the
// page is busy a progress indicator stands in its place, so it cannot be
// tapped twice.
class ArrowBar final : public QWidget
{
    Q_OBJECT
public:
    explicit ArrowBar(const QString& label, QWidget* parent = nullptr);
    ~ArrowBar() override;

    void setBusy(bool busy);
    bool isBusy() const;
    QAbstractButton* button() const { return m_button; }

Q_SIGNALS:
    void clicked();

private:
    QAbstractButton* m_button;
    BusyIndicator* m_busy;
};
