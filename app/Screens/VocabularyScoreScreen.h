#pragma once

#include <QString>
#include <QVariantList>
#include <QWidget>

class MenueProveder;
class Navigator;
class QTableWidget;

// The result page of both drills: the score card ("Test Score", the drill's
// name, "Keep trying!", "Your Score" c/t, " Home ") and the table of the
// answers. Going back is refused: " Home " is the way out.
class VocabularyScoreScreen final : public QWidget
{
    Q_OBJECT
public:
    VocabularyScoreScreen(MenueProveder& menu, Navigator* navigator, int correctAnswers, int totalQuestions,
                          const QString& title, const QVariantList& answerList, QWidget* parent = nullptr);
    ~VocabularyScoreScreen() override;

    static VocabularyScoreScreen* fromRoute(MenueProveder& menu, Navigator* navigator,
                                            const QVariantMap& arguments);

    int correctAnswers() const { return m_correctAnswers; }
    int totalQuestions() const { return m_totalQuestions; }
    const QString& title() const { return m_title; }
    QTableWidget* table() const { return m_table; }
    // "c/t" without blanks.
    QString scoreLine() const;
    // Whether a record's mark is the green tick: its "isRight" is the text "1".
    static bool isRight(const QVariantMap& record);
    // " Home ": back to the shell's Home.
    void goHome();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Question, Answer and Result share the table's width 2 : 1 : 1; on the
    // desktop the table is as tall as its rows.
    void fitColumns();

    MenueProveder& m_menu;
    Navigator* m_navigator;
    bool m_desktop;
    int m_correctAnswers;
    int m_totalQuestions;
    QString m_title;
    QTableWidget* m_table;
};
