#pragma once

#include <QWidget>

// The text solution of a question: a back control beside the heading
// "Explanation", and the explanation (HTML) below them, scrolling.
class ReviewExplanationPanel final : public QWidget
{
    Q_OBJECT
public:
    ReviewExplanationPanel(const QString& explanation, QWidget* parent = nullptr);
    ~ReviewExplanationPanel() override;

Q_SIGNALS:
    void closeRequested();
};
