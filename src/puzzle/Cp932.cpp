#include "puzzle/Cp932.h"

#include <iconv.h>

#include <cerrno>

namespace qor::puzzle {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; on a sequence it cannot convert it calls
    // `onBad` (which may append a replacement) and skips one input byte,
    // unless `onBad` returns false, which stops with failure.
    template <typename OnBad>
    bool Run(std::string_view in, std::string& out, OnBad onBad) {
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        char buf[256];
        while (left > 0) {
            char* dst = buf;
            size_t room = sizeof buf;
            const size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            if (!onBad(out)) return false;
            ++src;
            --left;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return true;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
    std::string out;
    Converter conv("UTF-8", "CP932");
    if (!conv.valid()) {
        for (unsigned char c : bytes) out += c < 0x80 ? static_cast<char>(c) : '?';
        return out;
    }
    conv.Run(bytes, out, [](std::string& o) {
        o += "\xEF\xBF\xBD";  // U+FFFD
        return true;
    });
    return out;
}

std::optional<std::string> Utf8ToCp932(std::string_view text) {
    std::string out;
    Converter conv("CP932", "UTF-8");
    if (!conv.valid() || !conv.Run(text, out, [](std::string&) { return false; })) return std::nullopt;
    return out;
}

}  // namespace qor::puzzle
