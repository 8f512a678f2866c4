#pragma once

#include <QList>

#include "CardDialog.h"

class LazyRowList;
class QScrollArea;
class StartTestProveder;

// Every question of the list now shown, numbered from 1, as a printed paper
// would show them: no passage, options, answers or states. Follows the
// session, so a section change lists the new section's questions.
class QuestionPaperDialog final : public CardDialog
{
    Q_OBJECT
public:
    QuestionPaperDialog(StartTestProveder& session, QWidget* window);
    ~QuestionPaperDialog() override;

    // The numbers and question fragments of the rows made (those in view and
    // near it), in order.
    QStringList numbers() const;
    QStringList fragments() const;
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void showEvent(QShowEvent* event) override;
    // Esc closes it like its close icon; a click beside it does not.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void fitSheet();

    StartTestProveder& m_session;
    QScrollArea* m_scroll;
    LazyRowList* m_list;
    QStringList m_shown;
};
