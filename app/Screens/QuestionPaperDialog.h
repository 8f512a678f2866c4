#pragma once

#include <QList>

#include "CardDialog.h"

class HtmlView;
class QVBoxLayout;
class QScrollArea;

// Every question of the list now shown, numbered from 1, as a printed paper
// would show them: no passage, options, answers or states. Follows the
// session, so a section change lists the new section's questions.
class QuestionPaperDialog final : public CardDialog
{
    Q_OBJECT
public:
    explicit QuestionPaperDialog(QWidget* window);
    ~QuestionPaperDialog() override;

    static QWidget* fromRoute(const QVariantMap& arguments);

    // The rows' numbers and question fragments, as shown.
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

    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    QStringList m_shown;
    QList<HtmlView*> m_views;
};
