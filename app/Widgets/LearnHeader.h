#pragma once

#include <QWidget>

class ElidedLabel;

// The header row of the Learn page's sub-screens: a round back button with a
// left arrow, then the title.
class LearnHeader final : public QWidget
{
    Q_OBJECT
public:
    explicit LearnHeader(const QString& title, QWidget* parent = nullptr);
    ~LearnHeader() override;

    void setTitle(const QString& title);

Q_SIGNALS:
    void backRequested();

private:
    ElidedLabel* m_title;
};
