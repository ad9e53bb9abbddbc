// The rules' text type: one element per character, so positions count characters as the board does.
// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The Tarvello developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

using Text = std::u32string;

// UTF-8 in and out; malformed bytes become U+FFFD.
Text FromUtf8(std::string_view utf8);
// The text the bytes spell, or nothing when any of them is not well-formed UTF-8.
std::optional<Text> FromStrictUtf8(std::string_view utf8);
std::string ToUtf8(const Text& text);

// Plain decimal digits with a leading minus sign when negative, as the turns and puzzle number are shown.
Text DecimalText(long long value);

}  // namespace tarvello
