#pragma once

#include <QLayout>
#include <QList>

// Lays its items out left to right and wraps onto further rows where the
// width runs out, like words in a line of text. Items stand at the top of
// their row; an item whose height follows its width gets the height it needs
// at its width.
class FlowLayout final : public QLayout
{
public:
    // Where a row's free width goes: after its last item; shared equally
    // before, between and after its items; or between them alone (the first
    // item at the row's start, the last at its end).
    enum class Spread {
        None,
        Evenly,
        Between,
    };

    explicit FlowLayout(QWidget* parent = nullptr, int horizontalSpacing = 6, int verticalSpacing = 6);
    ~FlowLayout() override;

    void setSpread(Spread spread);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_horizontal;
    int m_vertical;
    Spread m_spread = Spread::None;
};
