#pragma once

// The hourglass cursor of the whole program, on or off. Calls need not pair: a
// second "on" changes nothing, and "off" restores the cursor once.
void curseurSablier(bool actif);
bool sablierActif();
