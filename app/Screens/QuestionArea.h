#pragma once

#include <QList>
#include <QWidget>

class HtmlView;
class OptionRow;
class QBoxLayout;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class StartTestProveder;

// The current question as the exam screens show it: the passage, the question
// and either its options or the place of its typed answer (the desktop's
// answer box, the mobile text field). Widgets are kept and refilled, so moving
// to another question lays out only what changed.
class QuestionArea final : public QWidget
{
    Q_OBJECT
public:
    enum class Form {
        Desktop, // passage beside the question from 1240 wide; the answer box
        Mobile,  // passage always above; a text field for typed answers
    };

    explicit QuestionArea(Form form, QWidget* parent = nullptr);
    ~QuestionArea() override;

    void showSession(const StartTestProveder& session);
    // The window's logical width, which places the passage (desktop).
    void setWindowWidth(int width);

    // The option chosen by a pending answer: a whole number, 0 for none.
    static int chosenOption(const nlohmann::ordered_json& pending);

    HtmlView* paragraphView() const { return m_paragraph; }
    QList<OptionRow*> optionRows() const;
    QLabel* answerBox() const { return m_answerBox; }
    QPlainTextEdit* answerField() const { return m_answerField; }
    bool isSideBySide() const { return m_sideBySide; }
    bool showsDivider() const;

Q_SIGNALS:
    void optionTapped(int optionNumber);
    void answerBoxTapped();
    void answerTyped(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placePassage();

    Form m_form;
    int m_windowWidth = 0;
    bool m_sideBySide = false;
    bool m_hasParagraph = false;
    QWidget* m_passageRow;
    QBoxLayout* m_passageLayout;
    QWidget* m_paragraphBox;
    HtmlView* m_paragraph;
    QFrame* m_divider;
    QWidget* m_questionBox;
    HtmlView* m_question;
    QVBoxLayout* m_optionsLayout;
    QList<OptionRow*> m_options;
    QLabel* m_answerBox = nullptr;
    QPlainTextEdit* m_answerField = nullptr;
    bool m_fillingField = false;
};
