#pragma once

#include <QPointer>
#include <QTimer>

#include "ChangeNotifier.h"

// State of the vocabulary drill.
class VocabularyTestProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    VocabularyTestProvider();
    ~VocabularyTestProvider() override;

    // Stops the running question countdown and the pause between questions,
    // if any; the open question stays unanswered. Every desktop page switch calls it.
    void closeTimer();

    QPointer<QTimer> questionTimer; // the running question countdown, or none
    QPointer<QTimer> pauseTimer;    // the running pause between questions, or none
};
