#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class ExamClock;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class SidePanel;
class StartTestProveder;

// The virtual keypad of a typed ("oneliner") answer, in a side panel that
// only its close icon closes. Each key changes the typed text and the answer
// row at once; closing stores the text as the pending answer.
//
// The keypad belongs to the question it was opened on. When that question is
// no longer the one shown (the section clock moved the test on while the
// panel was open), the panel closes by itself and writes nothing more: the
// keys never type into another question. What was typed stays in its row,
// which the section keeps.
//
// While the panel is open it also takes the keys typed: digits, "." and "-"
// as their keys, Backspace as "Backspace" and Delete as "Clear All", also
// when Tab has put the focus on the close icon.
class KeypadPanel final : public QWidget
{
    Q_OBJECT
public:
    KeypadPanel(StartTestProveder& session, ExamClock& clock, QWidget* parent = nullptr);
    ~KeypadPanel() override;

    // Opens the panel over window; closed() follows when it goes.
    static KeypadPanel* open(QWidget* window, StartTestProveder& session, ExamClock& clock);

    QPushButton* key(const QString& label) const;
    QLineEdit* field() const { return m_field; }
    QPushButton* closeButton() const { return m_close; }
    bool isBound() const;
    SidePanel* sidePanel() const;

    static constexpr int kWidth = 450;

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* buildKey(const QString& label, const QColor& color = Qt::white, const QColor& color2 = Qt::black);
    void keyPressed(const QString& label);
    void closeTapped();
    void follow();
    void finish();

    StartTestProveder& m_session;
    QPointer<ExamClock> m_clock; // the screen's; gone when the screen goes first
    // The question the keypad was opened on.
    int m_section;
    int m_index;
    std::optional<int> m_questionId;
    QLineEdit* m_field;
    QPushButton* m_close;
    QPointer<SidePanel> m_panel;
    bool m_finished = false;
};
