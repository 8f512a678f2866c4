#pragma once

#include <QList>
#include <QWidget>

#include "PaletteCell.h"

// The numbered tiles of the question palette, wrapped into centred rows. One
// widget paints every tile, so a list of hundreds of questions redraws in one
// pass; a click on a tile reports its 0-based position.
//
// From the keyboard the palette is one Tab stop: the focus ring stands on
// one tile (the current question's when the palette takes the focus), the
// arrows move it (left and right go on into the row above or below), and
// Enter or Space report that tile as a click does.
class QuestionPalette final : public QWidget
{
    Q_OBJECT
public:
    explicit QuestionPalette(QWidget* parent = nullptr);
    ~QuestionPalette() override;

    // One look per question, in order; repaints only when something changed.
    void setLooks(const QList<PaletteCell::Look>& looks);
    const QList<PaletteCell::Look>& looks() const { return m_looks; }
    // The current question's position: where the keys start from.
    void setCurrentIndex(int index);
    // The tile the keys act on.
    int keyTile() const { return m_keyTile; }
    // The tile's rectangle at the current width (tests click it).
    QRect tileRect(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    static constexpr int kTile = 40;
    static constexpr int kGap = 10;

Q_SIGNALS:
    void tileClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int columns(int width) const;
    void moveKeyTile(int index);
    void showKeyTile();

    QList<PaletteCell::Look> m_looks;
    int m_current = 0;
    int m_keyTile = 0;
};
