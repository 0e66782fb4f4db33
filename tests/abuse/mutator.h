// Spoils valid inputs, mostly a little, so that they get past the first check and stop at a later.
#pragma once

#include <string>

#include "abuse_fixture.h"

namespace abuse {

// Edits that know of markup and of command lines.
std::wstring MutateText(std::wstring text, Random& random);

std::string MutateBytes(std::string bytes, Random& random);

// An XML file in UTF-8: its text is changed, or its encoding, or its bytes.
std::string MutateFile(const std::string& file, Random& random);

}  // namespace abuse
