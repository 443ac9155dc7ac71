// Finding the font file for a LOGFONT through fontconfig. The classic face names map to an
// installed sans font (Liberation Sans where present, else fontconfig's sans-serif); other
// names go to fontconfig as they are, which substitutes the way it is configured to.
#pragma once

#include <string>

#include "platform/gdi/gdi_api.h"

namespace platform::gdi {

struct FontFile {
  std::string path;     // empty when fontconfig found nothing usable
  int index = 0;        // face index within the file
  std::string family;   // the family fontconfig chose
  bool bold = false;    // the face itself is bold (else boldness is synthesised)
  bool italic = false;  // the face itself is italic or oblique
};

// Safe to call from any thread: resolutions take turns.
FontFile ResolveFontFile(const LOGFONT& lf);

// Loads fontconfig's configuration and places the classic dialog faces (regular and bold) on
// a thread of its own, for a caller about to wait on something else for a while (a window
// system starting up): the first text then finds them placed. Later calls do nothing.
void ResolveDialogFontsAhead();

}  // namespace platform::gdi
