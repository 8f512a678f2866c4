#pragma once

#include "CardDialog.h"

class InstructionsBody;

// The instructions again during a test: a white sheet over the whole window
// with a close control beside the heading, filled in from the row chosen on
// the instruction screen and redrawn whenever the session changes.
class InstructionsDialog final : public CardDialog
{
    Q_OBJECT
public:
    explicit InstructionsDialog(QWidget* window);
    ~InstructionsDialog() override;

    static QWidget* fromRoute(const QVariantMap& arguments);

    InstructionsBody* body() const { return m_body; }

protected:
    void showEvent(QShowEvent* event) override;
    // Esc closes it like its close icon; a click beside it does not.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void fitSheet();

    QWidget* m_sheet;
    InstructionsBody* m_body;
};
