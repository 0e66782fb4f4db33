#include "win/signature.h"

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "win/scope.h"

namespace win {
namespace {

using Bytes = std::span<const BYTE>;

// Zero for any other. CertOIDToAlgId will not do: some versions of Windows have no answer there for
// the SHA-2 family.
ALG_ID HashAlgorithm(std::string_view objectId) {
    constexpr std::pair<std::string_view, ALG_ID> kAlgorithms[] = {
        {szOID_OIWSEC_sha1, CALG_SHA1},
        {szOID_NIST_sha256, CALG_SHA_256},
        {szOID_NIST_sha384, CALG_SHA_384},
        {szOID_NIST_sha512, CALG_SHA_512},
    };
    for (const auto& [known, algorithm] : kAlgorithms) {
        if (objectId == known) {
            return algorithm;
        }
    }
    return 0;
}

// Empty on failure.
std::vector<BYTE> Hash(ALG_ID algorithm, Bytes data) {
    std::vector<BYTE> hash(64);
    DWORD size = hash.size();
    const bool hashed = algorithm != 0 && ::CryptHashCertificate(0, algorithm, 0, data.data(),
                                                                 data.size(), hash.data(), &size);
    hash.resize(hashed ? size : 0);
    return hash;
}

std::string Thumbprint(const CERT_CONTEXT& certificate) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const BYTE byte :
         Hash(CALG_SHA_256, {certificate.pbCertEncoded, certificate.cbCertEncoded})) {
        text += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
    return text;
}

// A DER element without its tag and length.
Bytes DerValue(Bytes element) {
    if (element.size() < 2) {
        return {};
    }
    const size_t lengthBytes = (element[1] & 0x80) != 0 ? element[1] & 0x7F : 0;
    return element.subspan(std::min(2 + lengthBytes, element.size()));
}

std::vector<BYTE> MessageContent(HCRYPTMSG message) {
    DWORD size = 0;
    ::CryptMsgGetParam(message, CMSG_CONTENT_PARAM, 0, nullptr, &size);
    std::vector<BYTE> content(size);
    const bool read = ::CryptMsgGetParam(message, CMSG_CONTENT_PARAM, 0, content.data(), &size);
    content.resize(read ? size : 0);
    return content;
}

// The signer signs a hash of the content in which the file's digest stands. Wine does not compare
// the two, so that there an altered file would pass once its digest had been altered to match.
bool SignsContent(const CMSG_SIGNER_INFO& signer, HCRYPTMSG message) {
    const CRYPT_ATTRIBUTE* signedHash = ::CertFindAttribute(
        szOID_RSA_messageDigest, signer.AuthAttrs.cAttr, signer.AuthAttrs.rgAttr);
    const std::vector<BYTE> hash =
        Hash(HashAlgorithm(signer.HashAlgorithm.pszObjId), DerValue(MessageContent(message)));
    return signedHash && signedHash->cValue == 1 && !hash.empty() &&
           std::ranges::equal(hash,
                              DerValue({signedHash->rgValue->pbData, signedHash->rgValue->cbData}));
}

const CERT_CONTEXT* SignerCertificate(HANDLE trustState) {
    CRYPT_PROVIDER_DATA* provider = ::WTHelperProvDataFromStateData(trustState);
    const CRYPT_PROVIDER_SGNR* signer =
        provider ? ::WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
    const bool sound = signer && signer->csCertChain > 0 && signer->psSigner &&
                       SignsContent(*signer->psSigner, provider->hMsg);
    return sound ? signer->pasCertChain[0].pCert : nullptr;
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
    return certificate ? std::optional(Thumbprint(*certificate)) : std::nullopt;
}

bool IsSignedByOneOf(const std::wstring& path, std::span<const std::string_view> thumbprints) {
    const auto signer = VerifiedSigner(path);
    return signer && std::ranges::find(thumbprints, *signer) != thumbprints.end();
}

}  // namespace win
