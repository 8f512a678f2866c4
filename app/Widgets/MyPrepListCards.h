#pragma once

#include <QWidget>

// The three cards that open the student's question lists: "Bookmarked
// questions", "Skipped questions" and "Wrong answers". A tap anywhere on a
// card, its arrow included, asks for its list.
class MyPrepListCards final : public QWidget
{
    Q_OBJECT
public:
    explicit MyPrepListCards(QWidget* parent = nullptr);
    ~MyPrepListCards() override;

    // The card's text for a list type (1, 2, 3).
    static QString titleOf(int type);

Q_SIGNALS:
    void listRequested(int type, const QString& title);
};
