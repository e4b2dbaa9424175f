// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vilmaro {

// The exposure of an emission spectrum: its highest point between 60 and 90 % of the
// saturation above the dark, aiming at the middle, so that a line neither clips nor
// sinks into the noise.
inline constexpr double PicEmissionMini = 60;
inline constexpr double PicEmissionMaxi = 90;
inline constexpr double PicEmissionVise = 75;
// Below this highest point (in %) a source gives too little light to show its
// spectrum: with ten times the readings' noise there, its lines are hardly lines.
inline constexpr double LumiereEmissionMini = 5;

// The exposure of the next reading, from this reading's exposure and its highest point
// (% of saturation above the dark; sature: a raw point reached the saturation, so the
// true height is unknown), within [poseMin, poseMax]. The same exposure when the point
// sits in the window or the limits stop it. The counts grow in proportion to the
// exposure, so one step mostly lands in the window.
int PoseEmissionSuivante(int pose, double picPourcent, bool sature, int poseMin, int poseMax);

} // namespace vilmaro
