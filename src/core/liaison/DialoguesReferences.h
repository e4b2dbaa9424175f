// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "liaison/BlancBeerReferences.h"
#include "liaison/ChoixLambdaTravail.h"
#include "liaison/EtalonnageReferences.h"
#include "liaison/VueLiaison.h"

namespace vilmaro {

// The three dialogs that readings refresh, seen by the end of a reading through
// their logic objects.
class TDialoguesReferences : public DialoguesLecture {
public:
  TDialoguesReferences(TEtalonnage& etalonnage, TChoixLambda& lambda, TBlancBeer& blancBeer)
      : etalonnage_(etalonnage), lambda_(lambda), blancBeer_(blancBeer) {}

  bool sortieEtalon() const override { return etalonnage_.sortie; }
  void MaJEtalon() override { etalonnage_.MaJ(); }
  bool sortieLambda() const override { return lambda_.sortie; }
  void MaJLambda() override { lambda_.MaJ(); }
  bool sortieBeer() const override { return blancBeer_.sortieBeer; }
  void MaJBlancBeer() override { blancBeer_.MaJ(); }

private:
  TEtalonnage& etalonnage_;
  TChoixLambda& lambda_;
  TBlancBeer& blancBeer_;
};

} // namespace vilmaro
