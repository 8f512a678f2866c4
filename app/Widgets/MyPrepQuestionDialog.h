#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "OverlayFocus.h"

class MyPrepsProvider;
class QVBoxLayout;
class ReviewOverlay;

// A question of a My Prep list over the whole window: the passage, the
// question, the options framed by the answer colours, "View Answer" /
// "Hide Answer" and "Text Solution". The backdrop does not close it; its
// cross does, and so does Esc. The answer and the solution are read from the list's row at
// the dialog's position whenever the list changes. While it is open Tab stays
// inside it and its buttons keep the focus after they act; as it closes the
// focus goes back to the control that opened it.
class MyPrepQuestionDialog final : public QWidget
{
    Q_OBJECT
public:
    struct Content
    {
        int row = 0; // position on the shown page, from 0
        QString question;
        QStringList options;
        QString passage;
    };

    // Opens over host's window; inset is the panel's margin on every side.
    MyPrepQuestionDialog(MyPrepsProvider& prep, QWidget* host, Content content, int inset);
    ~MyPrepQuestionDialog() override;

    void open();
    ReviewOverlay* explanation() const;

    // The frame colour of an option by the dialog's colour rule.
    static QColor frameColour(int mark);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void place();
    void refreshAnswer();
    void openExplanation();

    MyPrepsProvider& m_prep;
    QWidget* m_host;
    Content m_content;
    int m_inset;
    QWidget* m_panel;
    QVBoxLayout* m_answerArea;
    QWidget* m_answer = nullptr;
    QPointer<ReviewOverlay> m_explanation;
    OverlayFocus m_focus;
};
