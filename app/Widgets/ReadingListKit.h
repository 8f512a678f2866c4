#pragma once

#include <QFrame>
#include <QString>

#include "ReaderIcons.h"

class QLabel;
class QLineEdit;
class QToolButton;

// What the notes and downloads pages share: the header with its filter field
// and the one-line cards.
namespace ReadingListKit {

// Width of a notes card on the desktop page, from the window's logical width.
int noteCardWidth(int windowWidth);
// Columns of the downloads grid and the tiles' width : height.
struct Grid
{
    int columns;
    double aspect;
};
Grid downloadsGrid(int windowWidth);

// A back button, the title and, while open, the filter field; at the end the
// magnifier that opens the field or the cross that hides it. Hiding the field
// keeps the filter; opening it again starts with an empty field whose first
// change replaces the filter.
class FilterHeader final : public QWidget
{
    Q_OBJECT
public:
    enum class Form {
        Desktop, // the title stays; the field takes two thirds of the free width
        Mobile,  // the field takes the title's place
    };
    FilterHeader(const QString& title, Form form, int titlePixels, QWidget* parent = nullptr);

    const QString& filterText() const { return m_filter; }
    void setTitlePixels(int pixels);

Q_SIGNALS:
    void backRequested();
    void filterChanged(const QString& filter);

private:
    void toggle();

    Form m_form;
    QLabel* m_title;
    QLineEdit* m_field;
    QToolButton* m_toggle;
    QString m_filter;
    bool m_open = false;
};

// One row: a round badge with a picture, the text, and an icon at the end.
// A tap anywhere but on the end icon opens the item, and so do Enter and
// Space while the card has the focus.
class ReadingCard final : public QFrame
{
    Q_OBJECT
public:
    ReadingCard(const QString& badgeAsset, const QString& text, ReaderIcons::Kind endIcon,
                QWidget* parent = nullptr);

Q_SIGNALS:
    void tapped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace ReadingListKit
