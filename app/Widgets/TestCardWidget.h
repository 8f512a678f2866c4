#pragma once

#include <QWidget>

#include <optional>

#include "Provider/TestCard.h"

class TestCardFlows;
class QLabel;

// One row of a test list: the round test icon, the card's texts and its
// buttons, closed by a divider. The desktop form joins the counts, duration,
// score and percentile on one line; the mobile form gives each its own line.
// The buttons run the card flows of the page.
class TestCardWidget final : public QWidget
{
    Q_OBJECT
public:
    enum class Form { Desktop, Mobile };

    TestCardWidget(const TestCard& card, Form form, int listType, int courseAccess, TestCardFlows* flows,
                   QWidget* parent = nullptr);
    ~TestCardWidget() override;

    const TestCard& card() const { return m_card; }
    // The texts shown, top to bottom (for tests and screenshots).
    QStringList texts() const;
    // The labels of the buttons, left to right: "Start", "Locked Start",
    // "Resume", "Analyse", "Review test".
    QStringList buttonNames() const;
    // Clicks the button of that name; false when the card has none.
    bool tap(const QString& buttonName);

    // The desktop card's one line of counts: "66 Questions  |  2hr 0min  |  score: 112   |  Percentile: 97.4".
    static QString desktopLine(const TestCard::Lines& lines);

    // The test whose Start, Resume or Analyse the keys pressed last: the list
    // that shows it next, with the keys resting on its page (back from the
    // test or its analysis, on a new page), gives its card the focus again.
    // Taken once.
    static std::optional<int> keysStartedTest();
    static void forgetKeysStartedTest();

private:
    void addButton(QWidget* button, const QString& name);
    // Before Start, Resume or Analyse acts: notes the test when the keys pressed it.
    void noteKeys() const;

    TestCard m_card;
    QList<QLabel*> m_texts;
    QList<QPair<QString, QWidget*>> m_buttons;
};
