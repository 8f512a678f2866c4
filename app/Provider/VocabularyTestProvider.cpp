#include "VocabularyTestProvider.h"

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

VocabularyTestProvider::VocabularyTestProvider() = default;

VocabularyTestProvider::~VocabularyTestProvider() = default;

void VocabularyTestProvider::closeTimer()
{
    cancel(questionTimer);
    cancel(pauseTimer);
    notifyListeners();
}
