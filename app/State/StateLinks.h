#pragma once

class StateRegistry;

// Connects the steps that one state object hands to another: the test card
// buttons to the test engine, the review and the analysis, and the test
// engine's follow-ups after a pause or a submit. Objects are linked as they
// are created; none is created here.
void connectStateLinks(StateRegistry& registry);
