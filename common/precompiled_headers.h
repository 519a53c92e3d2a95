// The standard library's headers that most files of the libraries and programs include,
// compiled once for all of them (CMakeLists.txt). Every file still includes what it uses:
// builds without precompiled headers (clang's) compile it as it stands.
#ifndef TARNVALE_PRECOMPILED_HEADERS_H_
#define TARNVALE_PRECOMPILED_HEADERS_H_

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#endif  // TARNVALE_PRECOMPILED_HEADERS_H_
