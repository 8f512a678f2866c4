#pragma once

class QWidget;

// The window that the exam's dialogs and panels cover: the engine's root
// widget, else the active window (tests build pages without an engine).
QWidget* examHostWindow();
