#pragma once

#include <QComboBox>
#include <QRect>

// The app's picker: a white rounded box with the chosen entry (or the hint in
// grey) and a drawn downward arrow; its list opens under the box, or above it
// when there is more room there, and always inside the window that holds it.
// Every drop-down of the app is one of these, so they look and behave alike.
class PickerBox : public QComboBox
{
    Q_OBJECT
public:
    explicit PickerBox(QWidget* parent = nullptr);
    ~PickerBox() override;

    void showPopup() override;

    // Where a list of the given geometry goes for a box at box inside area
    // (all in screen coordinates): under the box when it fits or has the more
    // room, above it otherwise, cut to the room there and moved sideways into
    // the area.
    static QRect placePopup(const QRect& popup, const QRect& box, const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
};
