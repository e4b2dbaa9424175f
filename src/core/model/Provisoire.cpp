// Placeholder bodies so that the headers link; the implementation follows.
#include "model/FormatNombre.h"
#include "model/ValeurU.h"
#include "model/VoiesNonEA.h"
#include "model/ZVTUTIL.h"

namespace vilmaro {
// Return the fixed '.' and ':' whatever the setters receive, since setSeparateurDecimal and
// setSeparateurHeure below store nothing.
char SeparateurDecimal() {
  return '.';
}
void setSeparateurDecimal(char) {}
char SeparateurHeure() {
  return ':';
}
void setSeparateurHeure(char) {}
// Gives 1 for every n, and the text formatters that follow give empty strings for any input.
double Puissance10(int) {
  return 1;
}
std::string FormatGeneral(double, int, int, char, int) {
  return {};
}
std::string FormatFixe(double, int, int, char) {
  return {};
}
void SupprimeBlancs(std::string&) {}
// Every text reads as ValeurManquante, whatever it holds.
double StrToFloatWin(std::string) {
  return ValeurManquante;
}
std::string FloatToStrPoint(double) {
  return {};
}
std::string FloatToStrPrec(double, int) {
  return {};
}
std::string FloatToStrWin(double) {
  return {};
}
std::string EntierExposant(int) {
  return {};
}
double SecondesEntre(std::chrono::system_clock::time_point, std::chrono::system_clock::time_point) {
  return 0;
}
double SecondesDepuis(std::chrono::system_clock::time_point) {
  return 0;
}
int ChiffreDe(char) {
  return 0;
}
int PosDepuis(const std::string&, const std::string&, int) {
  return 0;
}
// Every duration text gives 0.1 second.
double DureeEnSecondes(std::string) {
  return 0.1;
}
void OrdonneReels(double&, double&) {}

// Construction, Init and the copy and multiply methods leave the object as it is; only setNomUnite
// stores anything, and NomAff returns that name for any argument.
Tunite::Tunite() {}
void Tunite::Init() {}
void Tunite::setUniteComplet(const std::string&, int, std::int8_t, std::int8_t, std::int8_t,
                             std::int8_t, std::int8_t, std::int8_t, std::int8_t) {}
void Tunite::RecopieUnite(const Tunite&) {}
void Tunite::Assign(const Tunite&) {}
void Tunite::setNomUnite(const std::string& nu) {
  FnomUnite = nu;
}
void Tunite::Multiplie(const Tunite&) {}
std::string Tunite::NomAff(int) {
  return FnomUnite;
}
std::string Tunite::formatUnite(double) {
  return {};
}
std::string Tunite::formatUniteDouble(double, double) {
  return {};
}
std::string Tunite::FormatUniteExp(double, double, int) {
  return {};
}
std::string Tunite::NomValeurUnite(double) {
  return {};
}
// Both unit tables are empty function-local statics, built on the first call, so a caller looping
// over them does nothing.
const std::vector<Tunite>& UnitesSI() {
  static const std::vector<Tunite> t;
  return t;
}
const std::vector<Tunite>& UnitesAutres() {
  static const std::vector<Tunite> t;
  return t;
}
std::string FormatTemps(double) {
  return {};
}
// Returns x unchanged.
double Arrondi125(double x) {
  return x;
}

Tvoie::Tvoie() {}
std::string Tvoie::AffVoltmetre() {
  return {};
}
// ValeurReal is ValeurVolt: a raw V maps linearly onto 20 units per 65536 steps, so V = 32768
// gives 10.0 and V = -32768 gives -10.0.
double Tvoie::ValeurReal(int V) const {
  return ValeurVolt(V);
}
double Tvoie::ValeurVolt(int V) const {
  return V * 20.0 / 65536.0;
}
void Tvoie::setMinMax() {}
void Tvoie::load(const std::string&, const IFichierReglages&) {}
void Tvoie::store(const std::string&, IFichierReglages&) const {}
std::string Tvoie::calibreVoie() {
  return {};
}
void Tvoie::RazVecteur() {}
TCourbe::TCourbe(const std::string&, const std::string&, const std::string&) {}
void TCourbe::setDelta(bool) {}
std::string TCourbe::FormatAxe(double) const {
  return {};
}
std::string TCourbe::NomAxe() {
  return {};
}
// XWindow gives -1 for every value, and XMonde gives 0 for every position.
std::int32_t TCourbe::XWindow(double) const {
  return -1;
}
double TCourbe::XMonde(std::int32_t) const {
  return 0;
}
TvoieNonEA::TvoieNonEA(const std::string& n, const std::string& u, const std::string& s)
    : TCourbe(n, u, s) {}
void TvoieNonEA::setMinMax() {}
// These three constructors only pass name, unit and meaning to TvoieNonEA; Fmini and Fmaxi get no
// values here.
TentreeClavier::TentreeClavier() : TvoieNonEA("c", "mol/L", "concentration") {}
Tlongueur_onde::Tlongueur_onde() : TvoieNonEA("ˆ", "nm", "Longueur d'onde") {}
TbaseDeTemps::TbaseDeTemps() : TvoieNonEA("t", "s", "durée") {}
void TbaseDeTemps::setDureeBalayage(double) {}
void TbaseDeTemps::load(const std::string&, const IFichierReglages&) {}
void TbaseDeTemps::store(const std::string&, IFichierReglages&) const {}
} // namespace vilmaro
