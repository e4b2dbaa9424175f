// SPDX-License-Identifier: GPL-3.0-or-later
// The interface models' profiles, one row per model, through the code that asks
// them: the names the window and the CLI use, the line's speed, the frame the link
// reads, the raw scale of the drawing and the blank's ceiling.

#include <gtest/gtest.h>

#include <string>

#include "affichage/TraceReferences.h"
#include "capteur/ModeleCapteur.h"
#include "capteur/ProfilModele.h"
#include "liaison/DetectionPylex.h"
#include "liaison/LiaisonPylex.h"
#include "link_fakes.h"

namespace vilmaro {
namespace {

struct CasModele {
  Tpylex modele;
  const char* nom;
  const char* nomCourt;
  int vitesse;
  TvoiePylex voie;
  int octetsTrame;
  std::int32_t pleineEchelle;
  std::int32_t saturation;
};

// Read from the interfaces' own documents, not from the profile.
constexpr CasModele kCas[] = {
    {Tpylex::oZVT2, "Pylex ZVT II", "ZVT2", 9600, TvoiePylex::serie, 1000, 65535, 58500},
    {Tpylex::oZVK, "Pylex ZVK", "ZVK", 9600, TvoiePylex::serie, 1000, 32767, 30600},
    {Tpylex::oAmbulant, "Pylex Ambulant II", "Ambulant", 9600, TvoiePylex::serie, 1000, 1024, 968},
    {Tpylex::oZVT, "Pylex ZVT", "ZVT", 9600, TvoiePylex::serie, 509, 256, 235},
    {Tpylex::oPylexLab, "Pylex Lab", "PylexLab", 115200, TvoiePylex::serie, 1000, 4095, 3840},
    {Tpylex::oZVK2, "Pylex ZVK II", "ZVK2", 9600, TvoiePylex::usb, 1000, 65535, 58500},
};

TEST(ProfilModele, OneRowPerModelSaysItsNamesLineAndScales) {
  ASSERT_EQ(std::size(kCas), NbreModelesPylex);
  for (const CasModele& c : kCas) {
    SCOPED_TRACE(c.nomCourt);
    const TprofilModele& p = profilModele(c.modele);
    EXPECT_EQ(p.modele, c.modele);
    EXPECT_EQ(nomPylex(c.modele), c.nom);
    Tpylex lu{};
    ASSERT_TRUE(modeleDeNomCourt(c.nomCourt, lu));
    EXPECT_EQ(lu, c.modele);
    EXPECT_EQ(vitessePylex(c.modele), c.vitesse);
    EXPECT_EQ(p.voie, c.voie);
    EXPECT_EQ(p.octetsTrame, c.octetsTrame);
    EXPECT_EQ(pleineEchelleBrute(c.modele), c.pleineEchelle);
    EXPECT_EQ(saturation(c.modele), c.saturation);
    // A blank at the ceiling still fits the raw drawing.
    EXPECT_LT(saturation(c.modele), pleineEchelleBrute(c.modele));
    // Only a serial model is identified over the line; the USB one by its driver.
    EXPECT_EQ(p.identifie != nullptr, c.voie == TvoiePylex::serie);
  }
}

TEST(ProfilModele, ShortNamesAreExactAndUnknownValuesGetTheFirstRow) {
  Tpylex m = Tpylex::oZVK;
  for (const char* nom : {"zvt2", "ZVT 2", "", "ZVK3", "PylexLab "})
    EXPECT_FALSE(modeleDeNomCourt(nom, m)) << '"' << nom << '"';
  EXPECT_EQ(m, Tpylex::oZVK); // untouched
  const auto inconnu = static_cast<Tpylex>(NbreModelesPylex + 3);
  EXPECT_EQ(profilModele(inconnu).modele, Tpylex::oZVT2);
  EXPECT_EQ(nomPylex(inconnu), "Pylex");
  EXPECT_EQ(itemChoixPylex(inconnu), "");
  Tspectro s;
  s.setPylex(inconnu);
  EXPECT_EQ(s.pylex(), Tpylex::oZVT2);
}

// The link reads exactly the profile's frame on every serial model: one byte short
// is no reading, the last one ends it.
TEST(ProfilModele, TheLinkEndsEachSerialModelsFrameOnItsLastByte) {
  for (const CasModele& c : kCas) {
    if (c.voie != TvoiePylex::serie) continue;
    SCOPED_TRACE(c.nomCourt);
    test::FausseHorloge pompe;
    test::FaussePort port;
    test::FausseVue vue;
    Tspectro spectro;
    spectro.setPylex(c.modele);
    TLiaisonPylex liaison{port, pompe, spectro, vue};
    port.ouvrir("/dev/pylex", c.vitesse);
    liaison.LanceSpectre(TLectureSpectro::lsSpectre);
    // 0x0800 as a word is in every two-byte model's range; the ZVT's cells all alike.
    const bool unOctet = c.octetsTrame == 509;
    std::string trame;
    for (int i = 0; i < c.octetsTrame; ++i) trame.push_back(!unOctet && i % 2 ? '\x08' : '\x00');
    port.recoit(trame.substr(0, trame.size() - 1));
    EXPECT_TRUE(liaison.lectureEnCours());
    EXPECT_EQ(liaison.nbreFinLectures(), 0u);
    port.recoit(trame.substr(trame.size() - 1));
    EXPECT_FALSE(liaison.lectureEnCours());
    EXPECT_EQ(liaison.nbreFinLectures(), 1u);
    EXPECT_EQ(liaison.nbreRejets(), 0u);
  }
}

} // namespace
} // namespace vilmaro
