// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fakes/FichiersTest.h"
#include "modele/FormatNombre.h"
#include "systeme/CodePage.h"
#include "systeme/FichierIni.h"

using vilmaro::TEncodage;
using vilmaro::TFichierIni;

namespace {

// Switches the decimal separator to a comma for one test. On exit it sets a point back, not
// whatever separator was there before.
struct SeparateurVirgule {
  SeparateurVirgule() { vilmaro::setSeparateurDecimal(','); }
  ~SeparateurVirgule() { vilmaro::setSeparateurDecimal('.'); }
};

} // namespace

TEST(FichierIni, KeepsUnknownSectionsKeysAndCommentsInPlace) {
  TFichierIni ini;
  // In the expected text, the spaces around '=' in the foreign section are dropped on rewrite,
  // while the comment, blank line and unknown key keep their places.
  ini.lisTexte("; notes\r\n[Autre]\r\nx = 1\r\n\r\n[Filtre]\r\nVert=534\r\nInconnu=z\r\n");
  // Section and key match without case, so this updates Vert under [Filtre] and keeps the stored
  // spelling. A new key joins the end of its section, and a new section goes after the last one.
  ini.WriteInteger("FILTRE", "vert", 540);
  ini.WriteString("Filtre", "Nouvelle", "a");
  ini.WriteString("COM", "Num", "3");
  EXPECT_EQ(ini.texte(), "; notes\r\n[Autre]\r\nx=1\r\n\r\n[Filtre]\r\nVert=540\r\nInconnu=z\r\n"
                         "Nouvelle=a\r\n[COM]\r\nNum=3\r\n");
}

TEST(FichierIni, NamesCompareWithoutCaseIncludingAccents) {
  TFichierIni ini;
  // É in the file matches é in the query, but Duree without the accent is a different key.
  ini.lisTexte("[balayage]\nDURÉE=60\n");
  EXPECT_EQ(ini.ReadString("Balayage", "Durée", "?"), "60");
  EXPECT_TRUE(ini.ValueExists("BALAYAGE", "durée"));
  EXPECT_FALSE(ini.ValueExists("Balayage", "Duree"));
}

TEST(FichierIni, TypedReadsFallBackToTheDefault) {
  const SeparateurVirgule virgule;
  TFichierIni ini;
  ini.lisTexte("[S]\ni=-12\nj=12a\nb=0\nc=7\nd=oui\nr=0,5\ns=0.5\nt=1,5E3\nvide=\n");
  struct Cas {
    const char* cle;
    int entier;
    bool booleen;
    double reel;
  };
  // Each row gives a key, then the expected integer, boolean and real, read with defaults 99, true
  // and 9.5. For example, j=12a is not a whole integer, so it gives 99. With the comma separator,
  // s=0.5 is refused as a real while r=0,5 gives 0.5 and t=1,5E3 gives 1500. b=0 reads false.
  const Cas cas[] = {
      {"i", -12, true, -12},     {"j", 99, true, 9.5},  {"b", 0, false, 0},
      {"c", 7, true, 7},         {"d", 99, true, 9.5},  {"r", 99, true, 0.5},
      {"s", 99, true, 9.5},      {"t", 99, true, 1500}, {"vide", 99, true, 9.5},
      {"absent", 99, true, 9.5},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cle);
    EXPECT_EQ(ini.ReadInteger("S", c.cle, 99), c.entier);
    EXPECT_EQ(ini.ReadBool("S", c.cle, true), c.booleen);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", c.cle, 9.5), c.reel);
  }
}

TEST(FichierIni, RealsAreWrittenWithTheSystemSeparator) {
  const SeparateurVirgule virgule;
  TFichierIni ini;
  // 0.1 is written with the comma, 120 comes out with no decimal part, and true is written as 1.
  ini.WriteFloat("Balayage", "deltaAbsMax", 0.1);
  ini.WriteFloat("Balayage", "Durée", 120);
  ini.WriteBool("Reticule", "Actif", true);
  EXPECT_EQ(ini.ReadString("Balayage", "deltaAbsMax", ""), "0,1");
  EXPECT_EQ(ini.ReadString("Balayage", "Durée", ""), "120");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Balayage", "deltaAbsMax", 0), 0.1);
  EXPECT_EQ(ini.ReadString("Reticule", "Actif", ""), "1");
}

TEST(FichierIni, NewFileIsWindows1252WithoutMarkAndCrLf) {
  TFichierIni ini;
  ini.WriteString("Balayage", "Durée", "30");
  ini.WriteString("Constante", "Unité", "µL");
  // With no file read, the encoding is the code page: accented letters are single bytes, there is
  // no byte order mark, and lines end in CR LF.
  EXPECT_EQ(ini.octets(), "[Balayage]\r\nDur\xE9"
                          "e=30\r\n[Constante]\r\nUnit\xE9=\xB5L\r\n");
}

TEST(FichierIni, FileWithAByteOrderMarkIsWrittenBackInItsEncoding) {
  // The mark decides the encoding, and octets writes the text back byte for byte in it, mark
  // included.
  const std::string utf8 = "\xEF\xBB\xBF[Balayage]\r\nDur\xC3\xA9"
                           "e=45\r\n";
  TFichierIni ini;
  ini.lisOctets(utf8);
  EXPECT_EQ(ini.encodage(), TEncodage::Utf8Bom);
  EXPECT_EQ(ini.ReadInteger("Balayage", "Durée", 0), 45);
  EXPECT_EQ(ini.octets(), utf8);

  // The length 22 is given explicitly because the UTF-16 bytes contain NULs that would end a C
  // string early.
  const std::string utf16{"\xFF\xFE[\0S\0]\0\r\0\n\0\xE9\0=\0"
                          "1\0\r\0\n\0",
                          22};
  TFichierIni ini16;
  ini16.lisOctets(utf16);
  EXPECT_EQ(ini16.encodage(), TEncodage::Utf16LeBom);
  EXPECT_EQ(ini16.ReadInteger("S", "é", 0), 1);
  EXPECT_EQ(ini16.octets(), utf16);
}

TEST(FichierIni, CodePageBytesSurviveARoundTrip) {
  std::string tous;
  // Every byte value except zero, so each code-page character is checked both ways.
  for (int b = 1; b < 256; ++b) tous += static_cast<char>(b);
  const std::string utf8 = vilmaro::VersUtf8(tous, TEncodage::Windows1252);
  EXPECT_EQ(vilmaro::DepuisUtf8(utf8, TEncodage::Windows1252), tous);
  EXPECT_NE(utf8.find("€"), std::string::npos); // 0x80
  // A character outside the code page becomes "?", never a cut file.
  EXPECT_EQ(vilmaro::DepuisUtf8("λ=1", TEncodage::Windows1252), "?=1");
}

TEST(FichierIni, GarbageAndHugeFilesGiveDefaultsWithoutACrash) {
  std::string garbage;
  // 200000 bytes of varied values with no usable section: reading must neither fail nor hang, and
  // the default comes back.
  for (int i = 0; i < 200000; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
  TFichierIni ini;
  ini.lisOctets(garbage);
  EXPECT_EQ(ini.ReadInteger("Filtre", "Vert", 534), 534);
  // A value of 100000 letters is not an integer, so the default comes back.
  ini.lisOctets("[S]\nk=" + std::string(100000, 'x') + "\n");
  EXPECT_EQ(ini.ReadInteger("S", "k", 3), 3);

  const vilmaro::test::TDossierTemporaire temporaire("ini");
  const std::string dossier = temporaire.chemin();
  // Any size is read, in linear time: 8 MiB of foreign keys, then the program's own.
  const std::string chemin = dossier + "gros.ini";
  {
    std::ofstream f(chemin, std::ios::binary);
    f << "[Autre]\r\n";
    // Each line is cle, its number, '=', 30 v's and CR LF, about 8 MiB in all, with the wanted
    // section after every one of them.
    for (int i = 0; i < 200000; ++i) f << "cle" << i << "=" << std::string(30, 'v') << "\r\n";
    f << "[Filtre]\r\nVert=540\r\n";
  }
  // Processor time measured with clock must stay under 5 s, which fails a parse whose cost grows
  // far faster than the file.
  const std::clock_t debut = std::clock();
  TFichierIni gros(chemin);
  ASSERT_TRUE(gros.charge()) << gros.erreur();
  EXPECT_LT(static_cast<double>(std::clock() - debut) / CLOCKS_PER_SEC, 5.0);
  EXPECT_EQ(gros.ReadInteger("Filtre", "Vert", 534), 540);
  EXPECT_EQ(gros.ReadString("Autre", "cle199999", ""), std::string(30, 'v'));
  EXPECT_FALSE(gros.illisible());
  // A missing file fails charge but is not marked unreadable.
  TFichierIni absent(dossier + "absent.ini");
  EXPECT_FALSE(absent.charge());
  EXPECT_FALSE(absent.illisible()); // nothing there: the first save makes it
}

TEST(FichierIni, OnlyARegularFileIsReadOrReplacedAndNothingBlocks) {
  const vilmaro::test::TDossierTemporaire temporaire("ini");
  const std::string d = temporaire.chemin();
  // Sets up one of each kind: a link to a regular file, a dangling link, a pipe, a directory and a
  // link to a character device.
  std::ofstream(d + "cible.ini", std::ios::binary) << "[Filtre]\r\nVert=540\r\n";
  ASSERT_EQ(::symlink((d + "cible.ini").c_str(), (d + "lien.ini").c_str()), 0);
  ASSERT_EQ(::symlink((d + "absent.ini").c_str(), (d + "casse.ini").c_str()), 0);
  ASSERT_EQ(::mkfifo((d + "tube.ini").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir((d + "dossier.ini").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("/dev/null", (d + "null.ini").c_str()), 0);
  struct Cas {
    const char* nom;
    const char* raison; // "" : read and replaced
  };
  const Cas cas[] = {{"lien.ini", ""},
                     {"tube.ini", "ce n'est pas un fichier ordinaire"},
                     {"null.ini", "ce n'est pas un fichier ordinaire"},
                     {"dossier.ini", "c'est un dossier"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string chemin = d + c.nom;
    TFichierIni ini(chemin);
    const bool lu = ini.charge(); // a pipe with no writer would block an ordinary open
    // Only the link to a regular file loads. The others load nothing, are marked unreadable, and
    // name both the path and the reason in erreur.
    EXPECT_EQ(lu, *c.raison == 0);
    EXPECT_EQ(ini.illisible(), *c.raison != 0);
    if (*c.raison != 0) {
      EXPECT_NE(ini.erreur().find(chemin), std::string::npos) << ini.erreur();
      EXPECT_NE(ini.erreur().find(c.raison), std::string::npos) << ini.erreur();
    }
    // Saving must succeed exactly when the load did.
    ini.WriteInteger("Filtre", "Vert", 530);
    EXPECT_EQ(ini.enregistre(), lu) << ini.erreur();
    // Written without reading first (as an export is): refused all the same.
    TFichierIni neuf(chemin);
    neuf.WriteInteger("Filtre", "Vert", 530);
    EXPECT_EQ(neuf.enregistre(), lu) << neuf.erreur();
    if (*c.raison != 0) {
      EXPECT_NE(neuf.erreur().find(c.raison), std::string::npos);
    }
  }
  // The link stays a link, and the file it names holds the new value.
  struct stat s {};
  // After the save through it, the link is still a symbolic link and the new value sits in its
  // target.
  ASSERT_EQ(::lstat((d + "lien.ini").c_str(), &s), 0);
  EXPECT_TRUE(S_ISLNK(s.st_mode));
  EXPECT_NE(vilmaro::test::LitFichier(d + "cible.ini").find("Vert=530"), std::string::npos);
  // The pipe and /dev/null are left as the kinds they were.
  ASSERT_EQ(::lstat((d + "tube.ini").c_str(), &s), 0);
  EXPECT_TRUE(S_ISFIFO(s.st_mode));
  ASSERT_EQ(::stat("/dev/null", &s), 0);
  EXPECT_TRUE(S_ISCHR(s.st_mode));
  // A link to nothing: read as missing, but not replaced by a file of its own.
  TFichierIni casse(d + "casse.ini");
  EXPECT_FALSE(casse.charge());
  EXPECT_FALSE(casse.enregistre());
  EXPECT_NE(casse.erreur().find("lien symbolique vers un fichier absent"), std::string::npos);
  ASSERT_EQ(::lstat((d + "casse.ini").c_str(), &s), 0);
  EXPECT_TRUE(S_ISLNK(s.st_mode));
}

TEST(FichierIni, SaveAndLoadRoundTripOnDisk) {
  const vilmaro::test::TDossierTemporaire dossier_chemin("ini");
  // The path holds a double slash because chemin() already ends in "/"; the system accepts it.
  const std::string chemin = dossier_chemin.chemin() + "/vilmaro.ini";
  TFichierIni ini(chemin);
  ini.WriteString("Constante", "Comm", "essai n°2");
  ini.WriteInteger("COM", "Num", 4);
  ASSERT_TRUE(ini.enregistre()) << ini.erreur();
  TFichierIni relu(chemin);
  ASSERT_TRUE(relu.charge());
  EXPECT_EQ(relu.ReadString("Constante", "Comm", ""), "essai n°2");
  EXPECT_EQ(relu.ReadInteger("COM", "Num", 0), 4);

  // No folder can be made under this /proc path, so the save fails and leaves a message.
  TFichierIni interdit("/proc/vilmaro-impossible/x.ini");
  EXPECT_FALSE(interdit.enregistre());
  EXPECT_FALSE(interdit.erreur().empty());
}

TEST(FichierIni, AKillDuringSavingLeavesTheOldOrTheNewFileWhole) {
  const vilmaro::test::TDossierTemporaire dossier_chemin("ini");
  const std::string chemin = dossier_chemin.chemin() + "/vilmaro.ini";
  // Builds 2000 keys of 40 identical letters, so both versions have the same length and differ in
  // every value. A truncated or mixed file then equals neither.
  auto contenu = [](char lettre) {
    TFichierIni ini;
    for (int i = 0; i < 2000; ++i)
      ini.WriteString("S", "k" + std::to_string(i), std::string(40, lettre));
    return ini;
  };
  TFichierIni premier = contenu('a');
  TFichierIni second = contenu('b');
  const std::string octetsA = premier.octets();
  const std::string octetsB = second.octets();
  TFichierIni(chemin).lisTexte("");
  {
    TFichierIni ecrit(chemin);
    ecrit.lisOctets(octetsA);
    ASSERT_TRUE(ecrit.enregistre());
  }
  // Twenty kills at delays growing from 2 ms by 0.7 ms each, up to 15.3 ms, to land at different
  // points of a save.
  for (int essai = 0; essai < 20; ++essai) {
    const pid_t fils = ::fork();
    ASSERT_GE(fils, 0);
    // The child rewrites the file back and forth without end and stops only when killed.
    if (fils == 0) {
      TFichierIni ecrit(chemin);
      for (;;) {
        ecrit.lisOctets(octetsB);
        ecrit.enregistre();
        ecrit.lisOctets(octetsA);
        ecrit.enregistre();
      }
    }
    ::usleep(static_cast<useconds_t>(2000 + essai * 700));
    ::kill(fils, SIGKILL);
    ::waitpid(fils, nullptr, 0);
    const std::string lu = vilmaro::test::LitFichier(chemin);
    // Only one of the two whole versions passes; a partly written or empty file fails.
    EXPECT_TRUE(lu == octetsA || lu == octetsB) << "essai " << essai << ": " << lu.size();
  }
}
