#include "page/commands/base64.h"

#include <cstdint>

namespace kitbay {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kGroupBytes = 3;
constexpr size_t kGroupDigits = 4;
constexpr size_t kLineBytes = 19 * kGroupBytes;
constexpr unsigned kDigitBits = 6;
constexpr unsigned kByteBits = 8;

void AppendGroup(std::string& text, std::string_view group) {
    std::uint32_t bits = 0;
    for (size_t i = 0; i < kGroupBytes; ++i) {
        bits = bits << kByteBits | (i < group.size() ? static_cast<std::uint8_t>(group[i]) : 0);
    }
    for (size_t i = 0; i < kGroupDigits; ++i) {
        const std::uint32_t digit = bits >> (kGroupDigits - 1 - i) * kDigitBits;
        text += i <= group.size() ? kAlphabet[digit % kAlphabet.size()] : '=';
    }
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    for (size_t done = 0; done < bytes.size();) {
        const std::string_view group = bytes.substr(done, kGroupBytes);
        AppendGroup(text, group);
        done += group.size();
        if (done % kLineBytes == 0) {
            text += "\r\n";
        }
    }
    return text;
}

std::string DecodeBase64(std::string_view text) {
    std::string bytes;
    std::uint32_t bits = 0;
    unsigned bitCount = 0;
    for (const char c : text) {
        const size_t digit = kAlphabet.find(c);
        if (digit == std::string_view::npos) {
            continue;
        }
        bits = bits << kDigitBits | digit;
        bitCount += kDigitBits;
        if (bitCount >= kByteBits) {
            bitCount -= kByteBits;
            bytes += static_cast<char>(bits >> bitCount);
        }
    }
    return bytes;
}

}  // namespace kitbay
