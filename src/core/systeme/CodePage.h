// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vilmaro {

// Conversions at the file boundary: files hold Windows-1252 bytes (or the encoding
// their byte-order mark names); strings inside the program are UTF-8.
enum class TEncodage { Windows1252, Utf8Bom, Utf16LeBom, Utf16BeBom };

// Tells the encoding from a leading byte-order mark (none: Windows-1252).
TEncodage DetecteEncodage(const std::string& octets);

// File bytes (mark included) to UTF-8. Bytes that the code page leaves undefined map to
// the control character of the same number, so that they survive a round trip.
std::string VersUtf8(const std::string& octets, TEncodage encodage);

// UTF-8 to file bytes (mark included). A character that Windows-1252 cannot hold is
// written "?". Invalid UTF-8 is taken byte by byte as Windows-1252.
std::string DepuisUtf8(const std::string& texte, TEncodage encodage);

} // namespace vilmaro
