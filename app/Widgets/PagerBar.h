#pragma once

#include <QColor>
#include <QWidget>

class QLayout;

// "Prev", the page-number window and "Next" in one row of small square
// buttons; the current page's button is highlighted. It only asks for pages:
// pageRequested(n) carries the page the student picked.
class PagerBar final : public QWidget
{
    Q_OBJECT
public:
    enum class Flow {
        Row,  // one centred row
        Wrap, // wraps onto further rows where the width runs out
    };

    explicit PagerBar(QWidget* parent = nullptr, Flow flow = Flow::Row);
    ~PagerBar() override;

    // The current page's fill; the default is the app's primary colour.
    void setAccent(const QColor& fill);

    // Rebuilds the buttons only when the figures changed.
    void setPages(int totalPages, int currentPage);
    // The texts of the buttons in order ("Prev", "1", "...", "Next").
    QStringList buttonTexts() const;
    // Clicks the button with text, for tests and keyboard users.
    bool click(const QString& text);

Q_SIGNALS:
    void pageRequested(int page);

private:
    void rebuild();

    QLayout* m_row;
    QColor m_accent;
    int m_total = -1;
    int m_current = -1;
};
