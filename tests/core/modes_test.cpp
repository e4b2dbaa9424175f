// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "langue/Messages.h"
#include "modele/ProfilMode.h"

using namespace vilmaro;

// What the rest of the program takes for granted of every row: the acquisition, the
// exports and the plot read different fields for the same fact.
TEST(Modes, EachRowIsFoundByItsIndexAndItsNameAndHoldsTogether) {
  std::set<std::string> noms;
  std::set<std::string> choix;
  int i = 0;
  for (const TprofilMode& m : profilsModes()) {
    SCOPED_TRACE(m.nom);
    EXPECT_EQ(modeDIndice(i++), m.mode);
    EXPECT_EQ(&profilMode(m.mode), &m);
    EXPECT_EQ(modeDeNom(m.nom), m.mode);
    EXPECT_TRUE(noms.insert(m.nom).second);
    EXPECT_TRUE(choix.insert(Texte(m.choix)).second);
    EXPECT_FALSE(Texte(m.texte).empty());
    // A series leaves as a series, a spectrum alone along the wavelength.
    EXPECT_EQ(m.exportation == TexportMode::exSerie, m.serie());
    EXPECT_EQ(m.exportation == TexportMode::exSpectre,
              m.spectre() && m.parametre == TparametreMode::pmAucun);
    EXPECT_EQ(m.analyse == TanalyseMode::amPic, m.spectre());
    // The boxes a record needs: the scan for time, the grid for typed values.
    EXPECT_EQ(m.cadres.balayage, m.temps());
    EXPECT_EQ(m.boutons.stop, m.temps());
    EXPECT_EQ(m.cadres.clavier, m.clavier());
    EXPECT_EQ(m.boutons.defaire, m.clavier());
    EXPECT_EQ(m.voieAbscisse(), m.spectre()   ? voieLongueurOnde
                                : m.clavier() ? voieClavier
                                              : voieTemps);
    EXPECT_GE(m.nbreMaxi, static_cast<std::size_t>(m.nbreCurvalis));
  }
  EXPECT_EQ(modeDIndice(-1), std::nullopt);
  EXPECT_EQ(modeDIndice(i), std::nullopt);
  EXPECT_EQ(modeDeNom("Clavier"), std::nullopt);
  EXPECT_EQ(modeDeNom(""), std::nullopt);
}
