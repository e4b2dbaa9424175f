// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vilmaro {

class TAcquisition;
class TdonneesRun;
class IMinuterie;

// Around the three reference dialogs (calibration, wavelength, Beer blank). Before
// one shows, the opener suspends the acquisition (SuspendAcq: timer off, reading
// abandoned, and a tick that was waiting for its reading gives up instead of
// starting the timer again, which would let a live reading replace the dialog's).

// After the calibration or the wavelength dialog: outside the three spectrum modes
// the measurement is absorbance again; the measured channel is named "T" in % over
// 0..100 or "A" over 0..1.9, and the spectra already read are converted to it (what
// the plot and the exports show under that name is that quantity); the toolbar and the timer follow
// the references just taken (the timer runs only while the interface is present); the scan's spin
// buttons are enabled again.
void ApresDialogueReferences(TAcquisition& acquisition, TdonneesRun& donnees);

// After the Beer blank dialog: the timer as it was when the dialog showed, and the
// scan's spin buttons enabled again.
void ApresBlancBeer(IMinuterie& minuterie, TAcquisition& acquisition, bool sauveTimer);

} // namespace vilmaro
