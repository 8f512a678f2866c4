#pragma once

class StateRegistry;

// Registers the app's 19 shared state objects, in their fixed order. Nothing
// is created until it is first looked up.
void registerAppStates(StateRegistry& registry);
