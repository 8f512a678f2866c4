#pragma once

#include <QPointer>
#include <QWidget>

class Calculator;
class ExamActions;
class SidePanel;

// The side panel titled "Normal Calculator" that the exam screens open from
// their calculator icon. Each opening makes a new calculator. Its icons send
// the test time and close the panel; a click beside it only closes it. While
// it is open the calculator takes the keys typed, also when Tab has put the
// focus on an icon.
class CalculatorPanel final : public QWidget
{
    Q_OBJECT
public:
    enum class Form {
        Desktop, // 450 wide, a minimise and a close icon, the full calculator
        Mobile,  // 250 wide, a close icon, the compact calculator
    };

    CalculatorPanel(Form form, ExamActions& actions, int windowWidth, QWidget* parent = nullptr);
    ~CalculatorPanel() override;

    static CalculatorPanel* open(Form form, QWidget* window, ExamActions& actions);

    Calculator* calculator() const { return m_calculator; }
    SidePanel* sidePanel() const;

Q_SIGNALS:
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Calculator* m_calculator;
    QPointer<SidePanel> m_panel;
};
