#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

// What a part of a page shows when its load ended without data, from a chart's
// box to a whole page, with one look everywhere: one line that says so, "Retry" that starts the load again and,
// where the page has nothing else to offer, "Back".
class LoadFailurePanel final : public QWidget
{
    Q_OBJECT
public:
    LoadFailurePanel(const QString& text, std::function<void()> retry, std::function<void()> back = {},
                     QWidget* parent = nullptr);
    ~LoadFailurePanel() override;

    QPushButton* retryButton() const { return m_retry; }
    QPushButton* backButton() const { return m_back; }

private:
    QPushButton* m_retry;
    QPushButton* m_back = nullptr;
};
