#pragma once

// The exam benchmark's case "while an answer save waits": an option is chosen
// on the current question and Save & Next sends it, then palette clicks and
// clock ticks go on while the service holds the save. The case times what it
// says only when the save was pending at every step: one that never went out,
// or came back early, leaves the screen with nothing to wait for.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Provider/AnswerQueue.h"
#include "Screens/ExamActions.h"
#include "TickSource.h"

struct HeldSaveRun
{
    bool pendingThroughout = false;
    std::vector<double> clicks; // palette click to painted, ms
    std::vector<double> ticks;  // clock tick to painted, ms

    double longest() const
    {
        double most = 0;
        for (const std::vector<double>* times : {&clicks, &ticks})
            if (!times->empty())
                most = std::max(most, *std::max_element(times->begin(), times->end()));
        return most;
    }
};

// Chooses the first option of the current question and sends it with Save &
// Next; the caller has the service hold the save.
inline void sendAnswerSave(ExamActions& actions)
{
    actions.chooseOption(1);
    actions.saveAndNext();
}

// A click and a one-second tick a pair of steps; the ticks stay within the
// answer's reply wait, after which the save gives up and keeps the answer
// for later.
constexpr int kHeldSaveSteps = 2 * (static_cast<int>(AnswerQueue::kReplyWait.count()) - 1);

// Palette clicks and clock ticks, steps in all, on a palette of questions;
// pending throughout when a save was waiting before the first and after
// every one.
inline HeldSaveRun runWhileSaveHeld(ExamActions& actions, QWidget& window, TickSource& ticks, int questions,
                                    int steps = kHeldSaveSteps)
{
    HeldSaveRun run;
    run.pendingThroughout = actions.isSaving();
    for (int i = 0; i < steps; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (i % 2 == 0)
            actions.openQuestion((i * 53) % questions, false);
        else
            ticks.advance(std::chrono::milliseconds(1000));
        QCoreApplication::processEvents();
        window.repaint();
        (i % 2 == 0 ? run.clicks : run.ticks).push_back(double(timer.nsecsElapsed()) / 1e6);
        run.pendingThroughout = run.pendingThroughout && actions.isSaving();
    }
    return run;
}

// The case's target: the save held throughout, and no click or tick meanwhile
// longer than limitMs.
inline bool heldSaveTargetMet(const HeldSaveRun& run, double limitMs)
{
    return run.pendingThroughout && run.longest() <= limitMs;
}
