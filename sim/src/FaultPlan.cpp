// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultPlan.h"

#include <algorithm>
#include <cstdlib>

namespace pylexsim {

namespace {

// When the word is absent, fallback is returned. Non-numeric text, trailing characters, negatives
// or values above max give nullopt. An overflowing strtol result is rejected too, because it
// exceeds max. For example, "0x55" gives 85, and "0x" alone is read as decimal and fails on the
// 'x'.
std::optional<long> count(const std::vector<std::string>& words, std::size_t i, long fallback,
                          long max) {
  if (i >= words.size()) return fallback;
  // Decimal, or hexadecimal with 0x (never octal: "010" is ten).
  const std::string& text = words[i];
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, hex ? 16 : 10);
  if (end == text.c_str() || *end != '\0' || value < 0 || value > max) return std::nullopt;
  return value;
}

} // namespace

// Arming a kind replaces any pending fault of that kind and leaves the other kinds armed. Only
// ajout and lent take two numbers.
std::optional<std::string> FaultPlan::arm(const std::vector<std::string>& words) {
  if (words.empty())
    return "faute : préciser muet, coupe, perte, ajout, parasite, lent, rupture ou aucune";
  const std::string& kind = words[0];
  const std::string bad = "faute " + kind + " : nombre incorrect";
  if (words.size() > (kind == "ajout" || kind == "lent" ? 3u : 2u))
    return "faute " + kind + " : trop d'arguments";
  if (kind == "aucune") {
    clear();
  } else if (kind == "muet") {
    // An explicit 0 leaves mute_ at 0, which disarms muting.
    const auto n = count(words, 1, 1, 1000000);
    if (!n) return bad;
    mute_ = static_cast<int>(*n);
  } else if (kind == "coupe") {
    const auto n = count(words, 1, 0, 1000000);
    if (!n) return bad;
    cut_ = static_cast<std::size_t>(*n);
  } else if (kind == "perte") {
    const auto n = count(words, 1, 501, 1000000);
    if (!n) return bad;
    lose_ = static_cast<std::size_t>(*n);
  } else if (kind == "ajout") {
    const auto n = count(words, 1, 501, 1000000);
    const auto v = count(words, 2, 0x55, 255);
    if (!n || !v) return bad;
    add_ = std::make_pair(static_cast<std::size_t>(*n), static_cast<std::uint8_t>(*v));
  } else if (kind == "parasite") {
    const auto n = count(words, 1, 8, 4096);
    // Zero noise bytes would do nothing, so it counts as a bad number.
    if (!n || *n == 0) return bad;
    garbage_ = static_cast<std::size_t>(*n);
  } else if (kind == "lent") {
    const auto n = count(words, 1, 2000, 600000);
    const auto gap = count(words, 2, 0, 60000);
    if (!n || !gap) return bad;
    slowMs_ = *n;
    slowGapMs_ = *gap;
  } else if (kind == "rupture") {
    const auto n = count(words, 1, 500, 1000000);
    if (!n) return bad;
    rupture_ = static_cast<std::size_t>(*n);
  } else {
    return "faute inconnue : " + kind;
  }
  return std::nullopt;
}

std::string FaultPlan::describe() const {
  std::string out;
  // Pending faults are joined with commas, e.g. "muet:2,perte:501".
  auto item = [&](const std::string& text) { out += (out.empty() ? "" : ",") + text; };
  if (mute_ > 0) item("muet:" + std::to_string(mute_));
  if (cut_) item("coupe:" + std::to_string(*cut_));
  if (lose_) item("perte:" + std::to_string(*lose_));
  if (add_) item("ajout:" + std::to_string(add_->first) + ":" + std::to_string(add_->second));
  if (garbage_) item("parasite:" + std::to_string(*garbage_));
  if (slowMs_)
    item("lent:" + std::to_string(*slowMs_) +
         (slowGapMs_ > 0 ? ":" + std::to_string(slowGapMs_) : std::string()));
  if (rupture_) item("rupture:" + std::to_string(*rupture_));
  return out.empty() ? "aucune" : out;
}

// Muting swallows the whole reply and keeps the other faults for the next reply that is sent.
// After that the steps run in a fixed order, and the order matters. lose indexes the original
// bytes, add indexes the bytes left after the loss, cut trims both, rupture is clamped to the
// trimmed length, and noise is prepended last. lose, add and rupture wait for a frame, while the
// other faults hit any reply.
std::optional<Outgoing> FaultPlan::apply(const Reply& reply, std::mt19937_64& rng) {
  if (mute_ > 0) {
    --mute_;
    return std::nullopt;
  }
  Outgoing out;
  out.bytes = reply.bytes;
  if (reply.frame && lose_) {
    if (*lose_ < out.bytes.size()) out.bytes.erase(out.bytes.begin() + static_cast<long>(*lose_));
    // Consumed even when the index lies past the end and nothing was removed.
    lose_.reset();
  }
  if (reply.frame && add_) {
    const std::size_t at = std::min(add_->first, out.bytes.size());
    out.bytes.insert(out.bytes.begin() + static_cast<long>(at), add_->second);
    add_.reset();
  }
  if (cut_) {
    // For example, 0 on a 1002-byte frame keeps 501 bytes.
    const std::size_t keep = *cut_ == 0 ? out.bytes.size() / 2 : *cut_;
    if (keep < out.bytes.size()) out.bytes.resize(keep);
    cut_.reset();
  }
  if (reply.frame && rupture_) {
    out.breakAfter = std::min(*rupture_, out.bytes.size());
    rupture_.reset();
  }
  if (garbage_) {
    // Line noise: any byte but CR, so that a text exchange still counts its own lines.
    std::uniform_int_distribution<int> any(0, 254);
    std::vector<std::uint8_t> noise(*garbage_);
    for (auto& b : noise) {
      // The draw covers 255 values. Values from 13 upward are shifted by one, so byte 13 never
      // appears and 255 can.
      const int v = any(rng);
      b = static_cast<std::uint8_t>(v >= 13 ? v + 1 : v);
    }
    out.bytes.insert(out.bytes.begin(), noise.begin(), noise.end());
    // The break moves with the prepended noise, so it still falls after the same original byte.
    if (out.breakAfter) *out.breakAfter += noise.size();
    garbage_.reset();
  }
  if (slowMs_) {
    // The delay adds to any delay already set, while the per-byte gap replaces the old one.
    out.delay += std::chrono::milliseconds(*slowMs_);
    out.gap = std::chrono::milliseconds(slowGapMs_);
    slowMs_.reset();
    slowGapMs_ = 0;
  }
  return out;
}

} // namespace pylexsim
