#pragma once

#include <QColor>
#include <QWidget>

#include "Calculator/CalculatorLogic.h"

class QKeyEvent;
class QLabel;
class QPushButton;

// The four-function calculator of the exam screens' side panel: two display
// lines above seven rows of keys. Every opening of the panel makes a new one,
// so it starts with an empty expression and "0".
class Calculator : public QWidget
{
    Q_OBJECT
public:
    explicit Calculator(QWidget* parent = nullptr);
    ~Calculator() override;

    // Applies one key press and redraws both display lines.
    void buttonPressed(const QString& label);

    const QString& expression() const { return m_logic.expression(); }
    const QString& resultText() const { return m_logic.resultText(); }
    // The key with this label, for tests and screenshots.
    QPushButton* key(const QString& label) const;
    // A key typed on the keyboard: digits and operators act as their keys,
    // Enter is "=", Backspace is the erase key and Delete clears. False for
    // a key the calculator has no use for.
    bool typeKey(const QKeyEvent& event);

protected:
    // The sizes in which the desktop calculator and its compact twin differ.
    struct Sizes
    {
        qreal heightDivisor;
        int expressionSize;
        int resultSize;
        int displayGap;
        int keyLabelSize;
        int keySpaceH;
        int keySpaceV;
        int equalsPadding;
    };
    Calculator(const Sizes& sizes, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Typed keys, as typeKey.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* buildButton(const QString& label, const QColor& colour);
    void refreshDisplay();
    void followWindowHeight();

    Sizes m_sizes;
    CalculatorLogic m_logic;
    QLabel* m_expressionLine;
    QLabel* m_resultLine;
};
