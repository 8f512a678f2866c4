#include "AreaRoutes.h"

// Pages and dialogs of lectures, the video player, the syllabus, study materials and PDFs.
void registerLearningRoutes() {}
