#pragma once
// Passwords kept in the firm's options table are sealed with the firm key
// (core/util/SealedText). A value stored in the clear by an older version
// still reads; nothing new is stored in the clear.
#include "core/db/CommonOptions.h"
#include <optional>

namespace SealedOption {
// The plain value; null when the firm key is missing or does not open it.
std::optional<QString> Read(const CommonOptions::Option& o);
// As Read, but a null answer has told the user why (what: the password's
// name in the box, e.g. "상품이미지 FTP 비밀번호").
std::optional<QString> ReadOrTell(const CommonOptions::Option& o, const QString& what);
// Seals and stores. False after a box when the firm key is missing (then:
// the box's second line, what happens instead) or when the write failed.
bool Write(const CommonOptions::Option& o, const QString& plain, const QString& then);
}
