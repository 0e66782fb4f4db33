#include "win/signature.h"

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <algorithm>
#include <array>

#include "win/scope.h"

namespace win {
namespace {

std::optional<std::string> Thumbprint(const CERT_CONTEXT& certificate) {
    std::array<BYTE, 32> hash{};
    DWORD size = hash.size();
    if (!::CryptHashCertificate(0, CALG_SHA_256, 0, certificate.pbCertEncoded,
                                certificate.cbCertEncoded, hash.data(), &size)) {
        return std::nullopt;
    }
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const BYTE byte : hash) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

const CERT_CONTEXT* SignerCertificate(HANDLE trustState) {
    CRYPT_PROVIDER_DATA* provider = ::WTHelperProvDataFromStateData(trustState);
    const CRYPT_PROVIDER_SGNR* signer =
        provider ? ::WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
    return signer && signer->csCertChain > 0 ? signer->pasCertChain[0].pCert : nullptr;
}

}  // namespace

UniqueHandle HoldFile(const std::wstring& path) {
    return AdoptHandle(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::optional<std::string> VerifiedSigner(const std::wstring& path) {
    const UniqueHandle hold = HoldFile(path);
    if (!hold) {
        return std::nullopt;
    }
    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof file;
    file.pcwszFilePath = path.c_str();
    file.hFile = hold.get();

    WINTRUST_DATA request{};
    request.cbStruct = sizeof request;
    request.dwUIChoice = WTD_UI_NONE;
    request.fdwRevocationChecks = WTD_REVOKE_NONE;
    request.dwProvFlags = WTD_REVOCATION_CHECK_NONE | WTD_CACHE_ONLY_URL_RETRIEVAL;
    request.dwUnionChoice = WTD_CHOICE_FILE;
    request.pFile = &file;

    const auto ask = [&request](DWORD stateAction) {
        GUID authenticode = WINTRUST_ACTION_GENERIC_VERIFY_V2;
        request.dwStateAction = stateAction;
        return ::WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &authenticode, &request);
    };
    const LONG verdict = ask(WTD_STATEACTION_VERIFY);
    const ScopeExit closeState([&] { ask(WTD_STATEACTION_CLOSE); });

    // A bad digest or signature is reported before the chain is looked at.
    if (verdict != ERROR_SUCCESS && verdict != CERT_E_UNTRUSTEDROOT) {
        return std::nullopt;
    }
    const CERT_CONTEXT* certificate = SignerCertificate(request.hWVTStateData);
    return certificate ? Thumbprint(*certificate) : std::nullopt;
}

bool IsSignedByOneOf(const std::wstring& path, std::span<const std::string_view> thumbprints) {
    const auto signer = VerifiedSigner(path);
    return signer && std::ranges::find(thumbprints, *signer) != thumbprints.end();
}

}  // namespace win
