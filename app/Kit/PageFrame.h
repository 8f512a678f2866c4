#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// The frame every desktop page stands in: the shell's page area with rounded
// corners. The shell cuts the corners (PageCorners), so a page looks framed
// the same whatever it paints; a page that paints its own panel uses paint().
namespace PageFrame {

inline constexpr int kRadius = 16;

// Fills the page's rectangle with background, corners rounded as the frame's.
void paint(QPainter& painter, const QRectF& rect, const QColor& background);

} // namespace PageFrame

// Lies over the shell's page area and paints its four corners outside the
// rounded frame in the shell's colour; clicks go through to the page.
class PageCorners final : public QWidget
{
    Q_OBJECT
public:
    PageCorners(const QColor& shell, QWidget* area);
    ~PageCorners() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor m_shell;
};
