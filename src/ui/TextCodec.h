#pragma once
// Text between the program's UTF-16 and the byte encodings it meets: UTF-8 (exception messages,
// version resources) and the system's ANSI code page (settings files).
#include <windows.h>

#include <string>
#include <string_view>

std::wstring WideFromBytes(std::string_view bytes, UINT codePage = CP_UTF8);
std::string BytesFromWide(std::wstring_view text, UINT codePage = CP_UTF8);
