#pragma once

#include "CardDialog.h"

class InstructionsBody;
class StartTestProveder;

// The instructions again during a test: a white sheet over the whole window
// with a close control beside the heading, filled in from the row chosen on
// the instruction screen and redrawn whenever the session changes.
class InstructionsDialog final : public CardDialog
{
    Q_OBJECT
public:
    InstructionsDialog(StartTestProveder& session, QWidget* window);
    ~InstructionsDialog() override;

    InstructionsBody* body() const { return m_body; }

protected:
    void showEvent(QShowEvent* event) override;
    // Esc closes it like its close icon; a click beside it does not.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void fitSheet();

    StartTestProveder& m_session;
    QWidget* m_sheet;
    InstructionsBody* m_body;
};
