#pragma once
// JSON texts written piece by piece into a buffer the caller keeps, byte for byte as the JSON
// library's dump writes them (keys in the order given, numbers in its shortest form, UTF-8
// kept and invalid sequences replaced), so a file written here reads as it always did while
// a buffer that has grown once makes no further allocation.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::json_text {

// A string in quotes, escaped.
void AppendString(std::string& out, std::string_view value);
// A number; a double that is not finite is written as null.
void AppendNumber(std::string& out, double value);
void AppendNumber(std::string& out, std::int64_t value);
// A line break and `depth` times `step` spaces: the pretty form's indentation.
void AppendIndent(std::string& out, int depth, int step);

}  // namespace engine::json_text
