#pragma once

// Each area of the app registers its pages and dialogs by name
// (AppNavigator::registerPage/registerDialog, LayoutPageTable::registerPage,
// MobileTabPages::registerPage); registerAppRoutes calls them all.
void registerCatalogueRoutes();  // the test lists and the series section page
void registerTestEngineRoutes(); // the instruction screen, the exam screens and their dialogs
void registerReviewRoutes();     // the solutions review
void registerAnalysisRoutes();   // the single-test and overall analysis pages
void registerHomeDrillsRoutes(); // the dashboard, the mobile home and the drills
void registerLearningRoutes();   // lectures, the video player, the syllabus, study materials and PDFs
void registerMyPrepRoutes();     // My Prep and its question lists
void registerCoursesRoutes();    // course information, orders and cart
