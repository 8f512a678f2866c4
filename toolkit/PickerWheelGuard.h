#pragma once

#include <QObject>

// Pickers change only on a deliberate choice: a wheel turned over a closed
// picker (a combo box) scrolls the page that holds it and leaves the choice
// alone. One guard, installed on the application, covers every picker of
// every form.
class PickerWheelGuard final : public QObject
{
    Q_OBJECT
public:
    // Installs the guard on the running application; a second call does nothing.
    static void install();

    ~PickerWheelGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PickerWheelGuard(QObject* parent);
};
