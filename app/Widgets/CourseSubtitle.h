#pragma once

#include "HtmlView.h"

// A course's HTML subtitle on the order pages: the app's safe HTML view in a
// 14-pixel font without margins, at most two lines, with an ellipsis where it
// is cut. It takes no taps, so a tap reaches the card around it.
class CourseSubtitle final : public HtmlView
{
    Q_OBJECT
public:
    explicit CourseSubtitle(const QString& html, QWidget* parent = nullptr);
    ~CourseSubtitle() override;

    static constexpr int kMaxLines = 2;

    // Lines the view shows at its current width, and whether it was cut.
    int shownLines() const;
    bool isElided() const { return m_elided; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void clamp();

    QString m_html;
    int m_clampedWidth = -1;
    bool m_elided = false;
};
