#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The profile completion dialog's first page: a picture, a welcome and why
// the questions are asked, and "START". Its sizes follow the width it has.
class WelcomePage final : public QWidget
{
    Q_OBJECT
public:
    explicit WelcomePage(QWidget* parent = nullptr);
    ~WelcomePage() override;

    QPushButton* startButton() const { return m_start; }
    QLabel* heading() const { return m_heading; }
    QLabel* paragraph() const { return m_paragraph; }

    // The paragraph's runs as rich text, lines 1.6 times the text size apart.
    static QString paragraphHtml(int pixelSize);

Q_SIGNALS:
    void startRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scaleTo(int width);

    QLabel* m_image;
    QLabel* m_heading;
    QLabel* m_paragraph;
    QPushButton* m_start;
    int m_scaledWidth = -1;
};
