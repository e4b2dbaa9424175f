// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vilmaro {

// Why the link gave up a reading on its own.
enum class TRejetLecture {
  aucun,
  trameCorrompue, // bytes past the frame's end, a value the model cannot send, or out of pace
  lectureLente,   // not complete within its bound, its bytes coming too slowly
  sansReponse,    // not one byte within its bound
};

// How a reading ended, for the one who launched it.
enum class TissueLecture {
  ilFaite,      // complete: its result is in the spectrum model
  ilRejetee,    // given up by the link (see the TRejetLecture)
  ilAbandonnee, // given up at a caller's request, or replaced by another launch
  ilVoiePerdue, // the line failed under it
};

struct TfinLecture {
  TissueLecture issue = TissueLecture::ilFaite;
  TRejetLecture rejet = TRejetLecture::aucun;
  // What the link showed in the status panel when the reading did not complete.
  std::string message;

  bool faite() const { return issue == TissueLecture::ilFaite; }
};

// Called once when the reading it was launched with ends, its relaunches with it.
using FnFinLecture = std::function<void(const TfinLecture&)>;

// One caller's wait for one reading: the completion to launch it with, and what it said.
// The completion shares its state, so one that comes after the wait harms nothing.
class TattenteLecture {
public:
  FnFinLecture completion() const {
    return [etat = etat_](const TfinLecture& fin) { *etat = fin; };
  }
  // Empty while the reading is under way (or was never launched).
  const std::optional<TfinLecture>& fin() const { return *etat_; }
  bool faite() const { return etat_->has_value() && (*etat_)->issue == TissueLecture::ilFaite; }

private:
  std::shared_ptr<std::optional<TfinLecture>> etat_ =
      std::make_shared<std::optional<TfinLecture>>();
};

} // namespace vilmaro
