// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vilmaro {

// The acquisition timer of the platform. Its ticks call TAcquisition::TimerTimer on
// the event loop, also while a handler lets events run.
class IMinuterie {
public:
  virtual ~IMinuterie() = default;
  virtual void setActive(bool active) = 0;
  virtual bool estActive() const = 0;
  virtual void setPeriode(int ms) = 0;
  virtual int periode() const = 0;
};

} // namespace vilmaro
