#pragma once

class StateRegistry;

// The one place where state objects are tied to each other. Each object
// declares the steps it hands to others (its Links, or the test cards'
// Hooks) and does nothing for a step left unlinked; this fills them with the
// objects that own those steps: the desktop shell's page switch, the activity
// log, the test lists, the lectures, the test engine, the review, the
// analysis and what a sign-in starts. Objects are linked as they are created; none is created here.
void connectStateLinks(StateRegistry& registry);
