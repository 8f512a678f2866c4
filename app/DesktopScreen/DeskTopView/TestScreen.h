#pragma once

#include <QList>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

// The sections of the current area or sectional series as cards, each with
// its number of tests; a card hands over to the test list page with that
// section's tests. Loads nothing itself.
class TestScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit TestScreen(QWidget* parent = nullptr);
    ~TestScreen() override;

    QString title() const;
    QList<QAbstractButton*> cards() const { return m_cards; }

private:
    void refresh();

    QLabel* m_title;
    QVBoxLayout* m_list;
    QList<QAbstractButton*> m_cards;
};
