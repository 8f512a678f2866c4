#pragma once

// Device identity and push messaging at start-up. The desktop client has no
// push messaging: it records the device id and an empty push token.
void initializeFirebaseIfNeeded();
