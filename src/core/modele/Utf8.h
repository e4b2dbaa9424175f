// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// UTF-8 text as code points, for the readers that count characters.
namespace vilmaro {

// Code points of t; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& t);
std::string EncodeUtf8(const std::u32string& t);
// Number of code points.
std::size_t LongueurUtf8(const std::string& t);

} // namespace vilmaro
