// The library's text encoding: UTF-8 where the bytes are valid UTF-8, otherwise the Windows-1252 code page.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <string_view>

#include "core/text.h"

namespace tarvello {

// One byte one character; the five codes Windows-1252 leaves unassigned map to the C1 controls, as Windows does.
Text DecodeWindows1252(std::string_view bytes);

Text DecodeLibraryText(std::string_view bytes);

}  // namespace tarvello
