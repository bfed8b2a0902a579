/*
 * Converts between JSON values and numbers, strings, vectors and colours, refusing with a
 * LoadError what does not fit the wanted type. The vector reader and the array form of a colour
 * pass each element through ReadFloat, so its finiteness and range rules hold for them too. Error
 * messages quote the offending value through JsonPrefix, which stops walking once it has enough
 * text, so a huge value costs little to report. The writers produce arrays that the matching
 * readers accept.
 */
#include "platform/core/json_values.h"

#include <cmath>
#include <limits>

#include "platform/core/load_error.h"

namespace gw {

int ReadInt(const Json& j) {
    if (j.is_number_integer()) {
        // Fetched in a wider type so the bounds can be tested before narrowing: 3000000000 is
        // refused instead of wrapping round.
        auto v = j.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            throw LoadError("integer out of range: " + JsonPrefix(j));
        }
        return static_cast<int>(v);
    }
    if (j.is_number_unsigned()) throw LoadError("integer out of range: " + JsonPrefix(j));
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Tested before the cast, since converting a double outside int's range is undefined. NaN
        // fails the first comparison and infinity the second.
        if (d == std::floor(d) && std::abs(d) <= std::numeric_limits<int>::max()) {
            return static_cast<int>(d);
        }
    }
    throw LoadError("expected an integer, got " + JsonPrefix(j));
}

float ReadFloat(const Json& j) {
    // Integers count as numbers here, so 2 is as good as 2.0.
    if (!j.is_number()) throw LoadError("expected a number, got " + JsonPrefix(j));
    double d = j.get<double>();
    // Checked before narrowing: a double past a float's range would become infinity.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
        throw LoadError("expected a finite number within a float's range, got " + JsonPrefix(j));
    }
    return static_cast<float>(d);
}

bool ReadBool(const Json& j) {
    if (!j.is_boolean()) throw LoadError("expected true or false, got " + JsonPrefix(j));
    return j.get<bool>();
}

std::string ReadString(const Json& j) {
    if (!j.is_string()) throw LoadError("expected a string, got " + JsonPrefix(j));
    return j.get<std::string>();
}

namespace {
template <int N>
glm::vec<N, float> ReadVector(const Json& j) {
    // The length must match exactly; neither missing nor extra elements are tolerated.
    if (!j.is_array() || j.size() != N) {
        throw LoadError("expected an array of " + std::to_string(N) + " numbers, got " +
                        JsonPrefix(j));
    }
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) v[i] = ReadFloat(j[i]);
    return v;
}

// Turns the two hex digits at `at` into 0..1: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about
// 0.502. The caller must have checked that both characters exist.
float HexByte(const std::string& s, size_t at) {
    int value = 0;
    for (size_t i = at; i < at + 2; ++i) {
        char c = s[i];
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0) throw LoadError("bad colour " + s);
        value = value * 16 + digit;
    }
    return value / 255.0f;
}
}  // namespace

glm::vec2 ReadVec2(const Json& j) {
    return ReadVector<2>(j);
}
glm::vec3 ReadVec3(const Json& j) {
    return ReadVector<3>(j);
}
glm::vec4 ReadVec4(const Json& j) {
    return ReadVector<4>(j);
}

Color ReadColor(const Json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Seven characters are '#' and three pairs; nine add a pair for alpha. This check keeps
        // the HexByte calls inside the string.
        if (s.size() != 7 && s.size() != 9) throw LoadError("bad colour " + s);
        if (s[0] != '#') throw LoadError("bad colour " + s);
        // Without a fourth pair the colour is opaque.
        Color c{HexByte(s, 1), HexByte(s, 3), HexByte(s, 5), 1};
        if (s.size() == 9) c.a = HexByte(s, 7);
        return c;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        Color c;
        // Pointers in file order let one loop fill the members; with three numbers, alpha keeps
        // the value a new Color has.
        float* parts[] = {&c.r, &c.g, &c.b, &c.a};
        for (size_t i = 0; i < j.size(); ++i) {
            *parts[i] = ReadFloat(j[i]);
            // Only this form needs the test, as a pair of hex digits can't leave 0..1.
            if (*parts[i] < 0 || *parts[i] > 1) {
                throw LoadError("colour components lie in 0..1, got " + JsonPrefix(j));
            }
        }
        return c;
    }
    throw LoadError("expected a colour [r, g, b(, a)] or \"#RRGGBB\", got " + JsonPrefix(j));
}

namespace {
constexpr std::size_t kPrefixChars = 60;

// A cut string may end inside a character: such bytes are replaced, not thrown about.
std::string ScalarText(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes j's text until out holds more than kPrefixChars; deeper levels are never visited.
void AppendPrefix(std::string& out, const Json& j) {
    if (out.size() > kPrefixChars) return;
    if (j.is_array() || j.is_object()) {
        out += j.is_array() ? '[' : '{';
        bool first = true;
        // The size is tested before each element, so a list of a million numbers is left after the
        // first few.
        for (auto it = j.begin(); it != j.end() && out.size() <= kPrefixChars; ++it) {
            if (!first) out += ", ";
            first = false;
            if (j.is_object()) out += ScalarText(it.key()) + ": ";
            AppendPrefix(out, it.value());
        }
        // Added even after an early stop; it then lies beyond the limit and JsonPrefix cuts it
        // off.
        out += j.is_array() ? ']' : '}';
    } else if (j.is_string()) {
        // One character more than the limit is enough for JsonPrefix to see that the text is too
        // long, and spares copying a long string whole.
        out += ScalarText(j.get_ref<const std::string&>().substr(0, kPrefixChars + 1));
    } else {
        out += ScalarText(j);
    }
}
}  // namespace

std::string JsonPrefix(const Json& j) {
    std::string out;
    AppendPrefix(out, j);
    if (out.size() <= kPrefixChars) return out;
    // Steps back over UTF-8 continuation bytes so that no character is split: if one occupies
    // bytes 59 to 61, byte 60 is a continuation, and the cut moves to 59, dropping that character
    // whole.
    std::size_t cut = kPrefixChars;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
    return out + "…";
}

Json WriteVec(glm::vec2 v) {
    return Json::array({v.x, v.y});
}
Json WriteVec(glm::vec3 v) {
    return Json::array({v.x, v.y, v.z});
}
Json WriteVec(glm::vec4 v) {
    return Json::array({v.x, v.y, v.z, v.w});
}
// Alpha is written even when it is 1, so the array has four numbers.
Json WriteColor(const Color& c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

}  // namespace gw
