#pragma once

class StateRegistry;

// Registers the app's 19 shared state objects, in their fixed order. Nothing
// is created until it is first looked up.
void registerAppStates(StateRegistry& registry);

// Registers the state objects in the app's registry and ties them together
// (connectStateLinks): what the app's entry does before its first page.
void setUpAppStates();
