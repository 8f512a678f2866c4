#include "SpeedMathTestProvider.h"

namespace {

void cancel(QPointer<QTimer>& timer)
{
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    timer.clear();
}

} // namespace

SpeedMathTestProvider::SpeedMathTestProvider() = default;

SpeedMathTestProvider::~SpeedMathTestProvider() = default;

void SpeedMathTestProvider::closeTimer()
{
    cancel(questionTimer);
    cancel(pauseTimer);
    notifyListeners();
}
