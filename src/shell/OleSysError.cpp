/*
 * Turns HRESULTs into readable exception text: the system's message with its trailing line breaks
 * and spaces cut, or a hexadecimal code when the system has none. OleCheckCreation raises
 * EOleSysError for a failed creation, with the class identifier added to the message.
 */
#include "shell/OleSysError.h"

#include "ui/SysUtils.h"
#include "ui/TextCodec.h"

#include <cstdint>

namespace {

std::wstring ClassIdText(REFCLSID classId) {
    // A braced GUID is 38 characters plus the terminator; the zeroed buffer leaves the text empty
    // if the conversion fails.
    wchar_t buffer[40] = {};
    StringFromGUID2(classId, buffer, 40);
    return buffer;
}

} // namespace

// FWhat keeps a byte form of the message alongside the wide one.
EOleSysError::EOleSysError(HRESULT errorCode, const std::wstring& message)
    : FErrorCode(errorCode), FMessage(message), FWhat(BytesFromWide(message)) {
}

std::wstring SystemErrorMessage(HRESULT errorCode) {
    wchar_t buffer[512] = {};
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       static_cast<DWORD>(errorCode), 0, buffer, 512, nullptr);
    // FormatMessageW returns 0 on failure, so an unknown code gives empty text here and reaches
    // the hexadecimal fallback.
    std::wstring text(buffer, length);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    if (!text.empty())
        return text;
    // Any code without system text, such as a private HRESULT, ends up here, written as eight hex
    // digits.
    return L"Error 0x" + IntToHex(static_cast<std::uint32_t>(errorCode), 8);
}

void OleCheckCreation(HRESULT result, REFCLSID classId) {
    if (FAILED(result))
        throw EOleSysError(result,
                           SystemErrorMessage(result) + L", ClassID: " + ClassIdText(classId));
}
