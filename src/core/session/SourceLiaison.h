// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

#include "acquisition/SourceLecture.h"
#include "liaison/LiaisonPylex.h"

namespace vilmaro {

// The readings of the acquisition control over the interface link.
class TSourceLiaison : public ISourceLecture {
public:
  explicit TSourceLiaison(TLiaisonPylex& liaison) : liaison_(liaison) {}
  void LanceSpectre(TLectureSpectro lecture, FnFinLecture fin) override {
    liaison_.LanceSpectre(lecture, std::move(fin));
  }
  // The acquisition's waits poll this: a reading past its bound ends there.
  bool LectureEnCours() const override {
    liaison_.surveilleLecture();
    return liaison_.lectureEnCours();
  }
  void ArretLecture() override { liaison_.ArretLecture(); }
  void PasseEnBinaire() override { liaison_.PasseEnBinaire(); }
  void RazIndexOctet() override { liaison_.RazIndexOctet(); }

private:
  TLiaisonPylex& liaison_;
};

} // namespace vilmaro
