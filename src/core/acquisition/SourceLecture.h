// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "capteur/FinLecture.h"
#include "modele/ZVTDEF.h"

namespace vilmaro {

// The readings of the spectrometer as the acquisition control sees them: the link
// launches a reading of a kind, tells whether it is still in progress, and abandons
// it. The reply decoder stores the result in the spectrum model before it clears
// the in-progress flag.
class ISourceLecture {
public:
  virtual ~ISourceLecture() = default;
  // Launches one reading; LectureEnCours() is true until it completes or is abandoned.
  // fin (when given) hears how it ended: one given up (past its bound, a spoiled frame)
  // did not complete, its result reads as missing.
  virtual void LanceSpectre(TLectureSpectro lecture, FnFinLecture fin) = 0;
  virtual bool LectureEnCours() const = 0;
  // Abandons a reading in progress. The acquisition control stops its own timer
  // before calling it.
  virtual void ArretLecture() = 0;
  // Binary replies from the interface (before a kinetics run).
  virtual void PasseEnBinaire() = 0;
  // The next received byte starts a point (start of a kinetics run).
  virtual void RazIndexOctet() = 0;
};

} // namespace vilmaro
