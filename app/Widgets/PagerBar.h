#pragma once

#include <QWidget>

class QHBoxLayout;

// "Prev", the page-number window and "Next" in one row of small square
// buttons; the current page's button is highlighted. It only asks for pages:
// pageRequested(n) carries the page the student picked.
class PagerBar final : public QWidget
{
    Q_OBJECT
public:
    explicit PagerBar(QWidget* parent = nullptr);
    ~PagerBar() override;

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

    QHBoxLayout* m_row;
    int m_total = -1;
    int m_current = -1;
};
