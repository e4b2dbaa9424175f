#include "liaison/DecodagePylex.h"

namespace vilmaro {

std::int32_t valeurPointMot(Tpylex modele, const pseudoWord& mot) {
  const std::int32_t w = mot.mot();
  switch (modele) {
  case Tpylex::oZVK:
    return w > 32767 ? -1 : 32767 - w;
  case Tpylex::oAmbulant: {
    // A left-aligned 10-bit value; 1024 - v cannot wrap since v <= 1023.
    const std::uint16_t v = static_cast<std::uint16_t>(4 * mot.indexH() + (mot.indexG() >> 6));
    return static_cast<std::uint16_t>(1024 - v);
  }
  case Tpylex::oPylexLab:
    return static_cast<std::uint16_t>(4096 - w);
  case Tpylex::oZVT:
    // The ZVT sends one byte per point; a word there is its first byte.
    return valeurPointOctet(mot.octet());
  case Tpylex::oZVT2:
  case Tpylex::oZVK2:
  default:
    return 65536 - w;
  }
}

} // namespace vilmaro
