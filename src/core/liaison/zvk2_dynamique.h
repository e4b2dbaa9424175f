// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace vilmaro {

// Entry points of the ZVK II driver library, with C linkage. Sizes are 32 bits;
// the device name is zero-terminated UTF-16.
extern "C" {
using FnSetPortOpen = std::uint32_t (*)(const char16_t* nomPeripherique);
using FnChangeVitesse = std::int32_t (*)(std::uint32_t handle, std::int32_t vitesse);
using FnLanceTHREAD = std::int32_t (*)(std::uint32_t handle);
using FnIsRunTHREAD = std::int32_t (*)();
using FnStopTHREAD = std::int32_t (*)();
using FnSetPortClose = std::int32_t (*)(std::uint32_t handle);
using FnSendH8 = std::int32_t (*)(const unsigned char* tampon, std::int32_t nbre);
using FnEmptyBuffer = std::int32_t (*)();
using FnGetLenH8 = std::int32_t (*)();
using FnGetH8 = std::int32_t (*)(unsigned char* tampon, std::int32_t nbre, std::int32_t zero);
using FnStopAcquiLENTE = std::int32_t (*)();
using FnSansArgument = std::int32_t (*)();
}

// The fourteen addresses looked up in the library (the last three are never called).
struct PointsEntreeZVK2 {
  FnSetPortOpen SetPortOpen = nullptr;
  FnChangeVitesse ChangeVitesse = nullptr;
  FnLanceTHREAD LanceTHREAD = nullptr;
  FnIsRunTHREAD IsRunTHREAD = nullptr;
  FnStopTHREAD StopTHREAD = nullptr;
  FnSetPortClose SetPortClose = nullptr;
  FnSendH8 SendH8 = nullptr;
  FnEmptyBuffer EmptyBuffer = nullptr;
  FnGetLenH8 GetLenH8 = nullptr;
  FnGetH8 GetH8 = nullptr;
  FnStopAcquiLENTE StopAcquiLENTE = nullptr;
  FnSansArgument GetVersion = nullptr;
  FnSansArgument LanceGenerateur = nullptr;
  FnSansArgument StopGenerateur = nullptr;

  // Every address is known.
  bool complets() const;
};

// The binding of the driver library, made once at start-up and released at the
// end. The library counts as absent when its file is not beside the program,
// when it does not load, or when one of its entry points is missing (none of
// them is then ever called).
class TPiloteZVK2 {
public:
  // File name of the library beside the program.
  static constexpr const char* kNomFichier = "libZvkCommX.so";

  // Binds dossier + kNomFichier (dossier ends with '/', or is empty for the
  // current folder).
  explicit TPiloteZVK2(const std::string& dossier);
  // A binding over given addresses (tests); present when they are complete.
  explicit TPiloteZVK2(const PointsEntreeZVK2& points);
  ~TPiloteZVK2();
  TPiloteZVK2(const TPiloteZVK2&) = delete;
  TPiloteZVK2& operator=(const TPiloteZVK2&) = delete;

  bool present() const { return present_; }
  const PointsEntreeZVK2& points() const { return points_; }
  // Why the library counts as absent (French), empty when present.
  const std::string& raisonAbsence() const { return raison_; }

private:
  void* module_ = nullptr;
  bool present_ = false;
  PointsEntreeZVK2 points_;
  std::string raison_;
};

} // namespace vilmaro
