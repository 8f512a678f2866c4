#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

#include <optional>

#include "PaintedIcon.h"

// A flat, fully rounded button: a pill with an icon and a label, or a circle
// holding one icon or image. Draws itself; reacts to a click anywhere on it.
class PillButton final : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Shape {
        Pill,
        Circle,
    };

    explicit PillButton(QWidget* parent = nullptr);
    ~PillButton() override;

    void setShape(Shape shape);
    void setFill(const QColor& color);
    void setBorder(const QColor& color, qreal width = 1.0);
    void setTextColor(const QColor& color);
    void setPaintedIcon(PaintedIcon::Kind kind, const QColor& color, int size = 16);
    void setImage(const QPixmap& image, int size);
    void setHeight(int height);

    Shape shape() const { return m_shape; }
    std::optional<PaintedIcon::Kind> paintedIcon() const { return m_icon; }
    QColor fill() const { return m_fill; }
    QColor border() const { return m_border; }
    QColor textColor() const { return m_textColor; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape m_shape = Shape::Pill;
    QColor m_fill = Qt::transparent;
    QColor m_border = Qt::transparent;
    qreal m_borderWidth = 0;
    QColor m_textColor = Qt::black;
    std::optional<PaintedIcon::Kind> m_icon;
    QColor m_iconColor;
    int m_iconSize = 16;
    QPixmap m_image;
    int m_height = 30;
};
